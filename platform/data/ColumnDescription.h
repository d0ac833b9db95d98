#pragma once

#include "FieldDef.h"

#include <QString>

namespace data {

// What the driver says of one result column (SQLDescribeCol, and the server's own type name).
struct ColumnDescription {
    QString name;
    int sqlType = 0;       // SQL_INTEGER, SQL_WVARCHAR, ...
    qint64 size = 0;       // column size; 0 for SQL Server's (max) types
    int decimalDigits = 0; // scale of decimals, fraction digits of date-times
    QString typeName;      // e.g. "money"; may be empty
    BaseColumn base = {};
};

} // namespace data
