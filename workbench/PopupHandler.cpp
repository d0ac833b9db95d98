#include "PopupHandler.h"

void keepFromShowing(QMenu* menu)
{
    // The menu goes on to show itself once its aboutToShow handlers return; nothing of it reaches the
    // screen while this attribute is set.
    menu->setAttribute(Qt::WA_DontShowOnScreen);
    QMetaObject::invokeMethod(
        menu,
        [menu] {
            menu->setAttribute(Qt::WA_DontShowOnScreen, false);
            menu->hide();
        },
        Qt::QueuedConnection);
}

void keepShutWhileEmpty(QMenu* submenu)
{
    QObject::connect(submenu, &QMenu::aboutToShow, submenu, [submenu] {
        if (submenu->isEmpty())
            keepFromShowing(submenu);
    });
}
