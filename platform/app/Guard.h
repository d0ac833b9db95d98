#pragma once

#include <QObject>
#include <functional>

namespace app {

// Runs one event handler. The silent abort is swallowed; any other escaping exception is shown in the
// error box and the program carries on. No exception ever leaves this function.
void guard(const std::function<void()>& handler) noexcept;

// Connects a signal to a handler method taking the sender, run inside the guard.
template <class Sender, class Signal, class Receiver>
QMetaObject::Connection bindHandler(Sender* sender, Signal signal, Receiver* receiver,
                                    void (Receiver::*handler)(QObject*))
{
    return QObject::connect(sender, signal, receiver,
                            [sender, receiver, handler] { guard([&] { (receiver->*handler)(sender); }); });
}

} // namespace app
