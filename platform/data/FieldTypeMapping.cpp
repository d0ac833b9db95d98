/*
 * Maps an ODBC column description to a TFieldType in one switch on its SQL type code. Money is
 * recognised by the type name, and decimals are split by precision and scale. Text and binary
 * types are split into short and long by comparing their reported size with SQL Server's in-row
 * limits.
 */
#include "FieldTypeMapping.h"

#include <sqlext.h>

namespace data {

namespace {

// SQL Server types that its drivers report with their own codes.
constexpr int SqlServerVariant = -150;
constexpr int SqlServerXml = -152;
constexpr int SqlServerTime = -154;
constexpr int SqlServerTimestampOffset = -155;

// Longest in-row values: 8000 bytes of narrow text or binary, 4000 wide characters.
constexpr qint64 MaxNarrowSize = 8000;
constexpr qint64 MaxWideSize = 4000;

bool isLong(qint64 size, qint64 limit)
{
    // A size of zero or less means no length was reported, as for the (max) types, so it counts as
    // long, and so does any size over the limit. For example, varchar(8000) is short and
    // varchar(8001) is long.
    return size <= 0 || size > limit;
}

} // namespace

TFieldType fieldTypeFor(const ColumnDescription& column)
{
    switch (column.sqlType) {
    case SQL_BIT:
        return ftBoolean;
    case SQL_TINYINT:
        return ftWord;
    case SQL_SMALLINT:
        return ftSmallint;
    case SQL_INTEGER:
        return ftInteger;
    case SQL_BIGINT:
        return ftLargeint;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return ftFloat;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        // money and smallmoney arrive as decimals, so they are picked out by type name before the
        // precision rule applies.
        if (column.typeName.compare(u"money", Qt::CaseInsensitive) == 0
            || column.typeName.compare(u"smallmoney", Qt::CaseInsensitive) == 0)
            return ftCurrency;
        // For example, decimal(18,4) gives ftBCD, while decimal(19,2) and decimal(10,6) give
        // ftFMTBcd.
        return column.size <= 18 && column.decimalDigits <= 4 ? ftBCD : ftFMTBcd;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return ftDate;
    case SQL_TYPE_TIME:
    case SQL_TIME:
    case SqlServerTime:
        return ftTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return ftDateTime;
    case SqlServerTimestampOffset:
        return ftTimeStampOffset;
    case SQL_GUID:
        return ftGuid;
    case SQL_CHAR:
        return isLong(column.size, MaxNarrowSize) ? ftMemo : ftFixedChar;
    case SQL_VARCHAR:
        return isLong(column.size, MaxNarrowSize) ? ftMemo : ftString;
    case SQL_WCHAR:
        // The wide limit counts characters: nchar(4000) is ftFixedWideChar and nchar(4001) is
        // ftMemo.
        return isLong(column.size, MaxWideSize) ? ftMemo : ftFixedWideChar;
    case SQL_WVARCHAR:
        return isLong(column.size, MaxWideSize) ? ftMemo : ftWideString;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
    case SqlServerXml:
        return ftMemo;
    case SQL_BINARY:
        return isLong(column.size, MaxNarrowSize) ? ftBlob : ftBytes;
    case SQL_VARBINARY:
        return isLong(column.size, MaxNarrowSize) ? ftBlob : ftVarBytes;
    case SQL_LONGVARBINARY:
        return ftBlob;
    case SqlServerVariant:
        return ftVariant;
    default:
        // Any code not listed, including other drivers' own codes, is read as text.
        return ftWideString;
    }
}

} // namespace data
