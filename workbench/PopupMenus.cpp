#include "PopupMenus.h"

#include <QAbstractScrollArea>
#include <QMenu>

void attachPopupMenu(QAbstractScrollArea* control, QMenu* menu)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in its viewport's coordinates.
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [control, menu](const QPoint& position) { menu->popup(control->viewport()->mapToGlobal(position)); });
}
