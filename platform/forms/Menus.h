#pragma once

#include <QMenu>
#include <functional>

class QAbstractScrollArea;

namespace forms {

// Opens `menu` where the control is right-clicked (or its context-menu key pressed), in place of any
// menu of its own.
void attachPopupMenu(QAbstractScrollArea* control, QMenu* menu);

// The submenu's item carries the submenu only while the submenu holds items. Without any it is a plain
// item: it shows no arrow, opens nothing, and choosing it triggers it and closes the menu.
void detachWhileEmpty(QMenu* submenu);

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
