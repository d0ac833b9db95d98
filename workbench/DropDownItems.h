#pragma once

#include <QString>

class QAction;
class QMenu;
class QObject;

// The items that the database and table drop-downs make from names the server gives. An item keeps its
// name apart from its caption, so an "&" in a name is shown as it is and reaches the statement whole.

// Removes every item of the menu; each is freed once the command that may be running from it has ended.
void freeItems(QMenu* menu);

// Appends an item, owned by the menu, captioned with the name.
QAction* appendNamedItem(QMenu* menu, const QString& name);

// The name an item was made from.
QString itemName(const QObject* item);
