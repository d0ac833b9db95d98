#pragma once

#include "ColumnDescription.h"
#include "TFieldType.h"

namespace data {

// The field type ADO gives a column of this description. Long text and the (max) character types (size 0)
// are ftMemo, long binary and varbinary(max) ftBlob; text longer than SQL Server's in-row limits counts as
// long too. money and smallmoney are ftCurrency; decimals up to 18 digits with at most 4 decimals ftBCD,
// the others ftFMTBcd. Types this layer does not know are read as text (ftWideString).
TFieldType fieldTypeFor(const ColumnDescription& column);

} // namespace data
