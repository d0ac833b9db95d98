#pragma once

#include "app/Guard.h"

#include <QMenu>

// Keeps a menu that is about to show off the screen: it is closed again as soon as the event loop runs,
// which also ends a menu run by exec(), as a tool button runs its drop-down.
void keepFromShowing(QMenu* menu);

// A submenu left without items does not open; its item then only shows its caption.
void keepShutWhileEmpty(QMenu* submenu);

// Runs the handler, inside the guard, each time the menu is about to show, with the menu as its sender.
// When the handler fails, its error is shown and the menu does not open.
template <class Receiver>
void bindPopupHandler(QMenu* menu, Receiver* receiver, void (Receiver::*handler)(QObject*))
{
    QObject::connect(menu, &QMenu::aboutToShow, receiver, [menu, receiver, handler] {
        bool ready = false;
        app::guard([&] {
            (receiver->*handler)(menu);
            ready = true;
        });
        if (!ready)
            keepFromShowing(menu);
    });
}
