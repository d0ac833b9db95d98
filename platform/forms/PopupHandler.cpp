#include "PopupHandler.h"

#include "app/Guard.h"

namespace forms {

namespace {

// Closes a menu that is about to show as soon as the event loop runs, which also ends a menu run by exec(),
// as a tool button runs its drop-down.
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

} // namespace

void fillBeforeShowing(QMenu* menu, const std::function<void()>& fill)
{
    bool ready = false;
    app::guard([&] {
        fill();
        ready = true;
    });
    if (!ready)
        keepFromShowing(menu);
}

} // namespace forms
