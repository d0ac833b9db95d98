/*
 * Names result columns in order. A column keeps its name unless that name is blank or was already
 * taken; it then gets the first free numbered form. Taken names are stored upper-cased, so clashes
 * ignore letter case.
 */
#include "FieldNames.h"

#include <QSet>

namespace data {

QStringList uniqueFieldNames(const QStringList& columnNames)
{
    QStringList names;
    QSet<QString> taken;
    for (const QString& column : columnNames) {
        QString name = column;
        if (name.isEmpty() || taken.contains(name.toUpper())) {
            const QString stem = column.isEmpty() ? QStringLiteral("COLUMN") : column + u'_';
            for (int number = 1;; ++number) {
                // For example, columns "ID" and "id" give "ID" and "id_1", or "id_2" if an earlier
                // column already holds "id_1".
                name = stem + QString::number(number);
                if (!taken.contains(name.toUpper()))
                    break;
            }
        }
        taken.insert(name.toUpper());
        names.append(name);
    }
    return names;
}

} // namespace data
