#pragma once

#include <QMenu>
#include <functional>

namespace forms {

// Runs the fill inside the guard. When it fails, its error is shown and the menu does not open. Meant for a
// menu that opens on its own (a drop-down or a pop-up menu), not for a submenu.
void fillBeforeShowing(QMenu* menu, const std::function<void()>& fill);

// Runs the handler each time the menu is about to show, with the menu as its sender.
template <class Receiver>
void bindPopupHandler(QMenu* menu, Receiver* receiver, void (Receiver::*handler)(QObject*))
{
    QObject::connect(menu, &QMenu::aboutToShow, receiver,
                     [menu, receiver, handler] { fillBeforeShowing(menu, [&] { (receiver->*handler)(menu); }); });
}

} // namespace forms
