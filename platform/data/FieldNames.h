#pragma once

#include <QStringList>

namespace data {

// Field names for result columns, in column order: an unnamed column is named "COLUMN%d" and a repeated
// name "%s_%d", each with the first number from 1 that gives a name not taken by a column before it
// (compared without regard to letter case, as fields are looked up).
QStringList uniqueFieldNames(const QStringList& columnNames);

} // namespace data
