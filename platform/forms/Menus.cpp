#include "Menus.h"

#include "app/Guard.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QEvent>
#include <QMenu>

namespace forms {

namespace {

// Follows the items coming and going, and hangs the submenu on its item or takes it off accordingly.
class SubmenuWhileFilled final : public QObject {
public:
    explicit SubmenuWhileFilled(QMenu* submenu) : QObject(submenu), submenu_(submenu)
    {
        update();
        submenu->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Both arrive once the submenu's list of items has changed.
        if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)
            update();
        return false;
    }

private:
    void update()
    {
        QMenu* wanted = submenu_->actions().isEmpty() ? nullptr : submenu_;
        QAction* item = submenu_->menuAction();
        if (item->menu() != wanted)
            item->setMenu(wanted);
    }

    QMenu* submenu_;
};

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

void attachPopupMenu(QAbstractScrollArea* control, QMenu* menu)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in its viewport's coordinates.
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [control, menu](const QPoint& position) { menu->popup(control->viewport()->mapToGlobal(position)); });
}

void detachWhileEmpty(QMenu* submenu)
{
    // Owned by the submenu.
    new SubmenuWhileFilled(submenu);
}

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
