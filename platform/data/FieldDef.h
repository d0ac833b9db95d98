#pragma once

#include "TFieldType.h"

#include <QString>

namespace data {

// The table column a result column's values come from, as the driver reports it; a part it does not
// report (an expression, a driver that does not tell) is empty.
struct BaseColumn {
    QString catalog;
    QString schema;
    QString table;
    QString column;
};

// What a dataset knows of one of its fields.
struct FieldDef {
    QString name;
    TFieldType type = ftWideString;
    int size = 0;  // characters or bytes for text and binary, precision for decimals
    int scale = 0; // digits after the point for decimals, fraction digits of the second for date-times
    BaseColumn base = {};
};

} // namespace data
