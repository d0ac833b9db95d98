#include "ResultReader.h"

#include "BoundRowReader.h"
#include "CellReader.h"
#include "ColumnDescription.h"
#include "FieldNames.h"
#include "FieldTypeMapping.h"

#include <sqlext.h>

#include <algorithm>
#include <climits>

namespace data {

namespace {

// Some drivers report a name's length in UTF-8 bytes rather than characters: the text ends at its NUL.
QString wideText(const SQLWCHAR* text, qsizetype length)
{
    const SQLWCHAR* end = std::find(text, text + length, SQLWCHAR(0));
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), end - text);
}

// A text attribute of a result column; empty when the driver has none.
QString textAttribute(SQLHSTMT statement, SQLUSMALLINT number, SQLUSMALLINT attribute)
{
    SQLWCHAR text[256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(statement, number, attribute, text, sizeof text, &length, nullptr)))
        return {};
    return wideText(text, std::min<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), 255));
}

ColumnDescription describeColumn(SQLHSTMT statement, SQLUSMALLINT number)
{
    std::vector<SQLWCHAR> name(256);
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    const auto describe = [&] {
        checkStatement(SQLDescribeColW(statement, number, name.data(), SQLSMALLINT(name.size()), &nameLength, &type,
                                       &size, &digits, &nullable));
    };
    describe();
    if (nameLength >= SQLSMALLINT(name.size())) {
        name.resize(std::size_t(nameLength) + 1);
        describe();
    }
    const qsizetype nameUnits = std::min<qsizetype>(nameLength, qsizetype(name.size()));
    ColumnDescription column{wideText(name.data(), nameUnits), type, qint64(size), digits, {}};
    if (type == SQL_DECIMAL || type == SQL_NUMERIC) {
        SQLWCHAR typeName[64] = {};
        SQLSMALLINT length = 0;
        if (SQL_SUCCEEDED(SQLColAttributeW(statement, number, SQL_DESC_TYPE_NAME, typeName, sizeof typeName, &length,
                                           nullptr)))
            column.typeName = wideText(typeName, std::min<qsizetype>(length / 2, 63));
    }
    column.base = {textAttribute(statement, number, SQL_DESC_CATALOG_NAME),
                   textAttribute(statement, number, SQL_DESC_SCHEMA_NAME),
                   textAttribute(statement, number, SQL_DESC_BASE_TABLE_NAME),
                   textAttribute(statement, number, SQL_DESC_BASE_COLUMN_NAME)};
    // The FreeTDS driver names the base column only when the result calls it otherwise.
    if (!column.base.table.isEmpty() && column.base.column.isEmpty())
        column.base.column = column.name;
    return column;
}

} // namespace

std::vector<FieldDef> describeResult(SQLHSTMT statement, int columnCount)
{
    std::vector<ColumnDescription> columns;
    QStringList names;
    for (int i = 1; i <= columnCount; ++i) {
        columns.push_back(describeColumn(statement, SQLUSMALLINT(i)));
        names.append(columns.back().name);
    }
    names = uniqueFieldNames(names);
    std::vector<FieldDef> fields;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnDescription& column = columns[i];
        fields.push_back({names[qsizetype(i)], fieldTypeFor(column), int(std::min<qint64>(column.size, INT_MAX)),
                          column.decimalDigits, column.base});
    }
    return fields;
}

RecordStore readAllRows(SQLHSTMT statement, const std::vector<FieldDef>& fields, bool declaredSizesHold)
{
    RecordStore store;
    std::vector<Reading> readings;
    for (const FieldDef& field : fields) {
        readings.push_back(readingFor(field));
        store.addColumn(storeColumnFor(readings.back(), field));
    }
    if (declaredSizesHold && canReadBound(fields))
        readRowsBound(statement, fields, readings, store);
    else
        readRowsCellByCell(statement, readings, store);
    store.compact();
    return store;
}

} // namespace data
