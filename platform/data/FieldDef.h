#pragma once

#include "TFieldType.h"

#include <QString>

namespace data {

// What a dataset knows of one of its fields.
struct FieldDef {
    QString name;
    TFieldType type = ftWideString;
    int size = 0;  // characters or bytes for text and binary, precision for decimals
    int scale = 0; // digits after the point for decimals, fraction digits of the second for date-times
};

} // namespace data
