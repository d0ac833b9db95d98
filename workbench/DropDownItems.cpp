#include "DropDownItems.h"

#include <QAction>
#include <QMenu>

void freeItems(QMenu* menu)
{
    for (QAction* item : menu->actions()) {
        menu->removeAction(item);
        item->deleteLater();
    }
}

QAction* appendNamedItem(QMenu* menu, const QString& name)
{
    // A single "&" in a caption marks the accelerator key; "&&" shows one "&".
    auto* item = new QAction(QString(name).replace(u'&', QStringLiteral("&&")), menu);
    item->setData(name);
    menu->addAction(item);
    return item;
}

QString itemName(const QObject* item)
{
    return qobject_cast<const QAction*>(item)->data().toString();
}
