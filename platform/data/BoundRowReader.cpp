#include "BoundRowReader.h"

#include <sqlext.h>

#include <algorithm>

namespace data {

namespace {

// Longest bounded value: varchar(8000). Decimals come as text: digits, sign, point and a leading zero.
constexpr int MaxBoundSize = 8000;
constexpr SQLLEN DecimalTextBytes = 48;

struct BoundColumn {
    Reading reading;
    SQLSMALLINT cType;
    SQLLEN elementBytes;
    std::vector<char> value;
    SQLLEN indicator = 0;

    template <class T>
    const T& as() const
    {
        return *reinterpret_cast<const T*>(value.data());
    }
};

BoundColumn boundColumnFor(Reading reading, const FieldDef& field)
{
    switch (reading) {
    case Reading::Bit: return {reading, SQL_C_BIT, 1, {}, 0};
    case Reading::TinyInt: return {reading, SQL_C_UTINYINT, 1, {}, 0};
    case Reading::SmallInt: return {reading, SQL_C_SSHORT, 2, {}, 0};
    case Reading::Integer: return {reading, SQL_C_SLONG, 4, {}, 0};
    case Reading::BigInt: return {reading, SQL_C_SBIGINT, 8, {}, 0};
    case Reading::Double: return {reading, SQL_C_DOUBLE, 8, {}, 0};
    case Reading::Decimal: return {reading, SQL_C_CHAR, DecimalTextBytes, {}, 0};
    case Reading::Timestamp: return {reading, SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT), {}, 0};
    case Reading::Date: return {reading, SQL_C_TYPE_DATE, sizeof(SQL_DATE_STRUCT), {}, 0};
    case Reading::Guid: return {reading, SQL_C_GUID, sizeof(SQLGUID), {}, 0};
    case Reading::Text: return {reading, SQL_C_WCHAR, SQLLEN(field.size + 4) * 2, {}, 0};
    case Reading::Bytes: return {reading, SQL_C_BINARY, SQLLEN(field.size), {}, 0};
    }
    return {reading, SQL_C_WCHAR, 0, {}, 0};
}

// Room left in a text element for the value: all but its terminating NUL.
SQLLEN valueRoom(const BoundColumn& column)
{
    return column.cType == SQL_C_WCHAR ? column.elementBytes - 2 : column.cType == SQL_C_CHAR ? column.elementBytes - 1
                                                                                               : column.elementBytes;
}

template <class T>
void appendFixed(const BoundColumn& bound, FixedColumn<T>& column)
{
    column.append(bound.as<T>());
}

void appendValue(const BoundColumn& bound, StoreColumn& column)
{
    switch (bound.reading) {
    case Reading::Bit:
    case Reading::TinyInt:
        return appendFixed(bound, std::get<FixedColumn<std::uint8_t>>(column));
    case Reading::SmallInt:
        return appendFixed(bound, std::get<FixedColumn<std::int16_t>>(column));
    case Reading::Integer:
        return appendFixed(bound, std::get<FixedColumn<std::int32_t>>(column));
    case Reading::BigInt:
        return appendFixed(bound, std::get<FixedColumn<std::int64_t>>(column));
    case Reading::Double:
        return appendFixed(bound, std::get<FixedColumn<double>>(column));
    case Reading::Guid:
        return appendFixed(bound, std::get<FixedColumn<Guid>>(column));
    case Reading::Timestamp: {
        const auto& v = bound.as<SQL_TIMESTAMP_STRUCT>();
        std::get<FixedColumn<std::int64_t>>(column).append(
            timestampTicks(v.year, v.month, v.day, v.hour, v.minute, v.second, v.fraction));
        return;
    }
    case Reading::Date: {
        const auto& v = bound.as<SQL_DATE_STRUCT>();
        std::get<FixedColumn<std::int32_t>>(column).append(dayNumber(v.year, v.month, v.day));
        return;
    }
    case Reading::Decimal:
        return std::get<DecimalColumn>(column).appendText(bound.value.data(), std::size_t(bound.indicator));
    case Reading::Text: {
        auto& text = std::get<TextColumn>(column);
        text.appendPart(&bound.as<char16_t>(), std::size_t(bound.indicator) / 2);
        text.endValue();
        return;
    }
    case Reading::Bytes: {
        auto& bytes = std::get<BytesColumn>(column);
        bytes.appendPart(&bound.as<std::uint8_t>(), std::size_t(bound.indicator));
        bytes.endValue();
        return;
    }
    }
}

void appendNull(StoreColumn& column)
{
    std::visit([](auto& typed) { typed.appendNull(); }, column);
}

void bind(SQLHSTMT statement, std::vector<BoundColumn>& columns)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        BoundColumn& column = columns[i];
        column.value.resize(std::size_t(column.elementBytes));
        checkStatement(SQLBindCol(statement, SQLUSMALLINT(i + 1), column.cType, column.value.data(),
                                  column.elementBytes, &column.indicator));
    }
}

} // namespace

bool canReadBound(const std::vector<FieldDef>& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const FieldDef& field) {
        const Reading reading = readingFor(field);
        if (reading != Reading::Text && reading != Reading::Bytes)
            return true;
        return field.type != ftMemo && field.type != ftBlob && field.size > 0 && field.size <= MaxBoundSize;
    });
}

void readRowsBound(SQLHSTMT statement, const std::vector<FieldDef>& fields, const std::vector<Reading>& readings,
                   RecordStore& store)
{
    std::vector<BoundColumn> columns;
    for (std::size_t i = 0; i < fields.size(); ++i)
        columns.push_back(boundColumnFor(readings[i], fields[i]));
    bind(statement, columns);
    for (;;) {
        const SQLRETURN rc = SQLFetch(statement);
        if (rc == SQL_NO_DATA)
            break;
        checkStatement(rc);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const BoundColumn& column = columns[i];
            if (column.indicator == SQL_NULL_DATA)
                appendNull(store.column(i));
            else if (column.indicator == SQL_NO_TOTAL || column.indicator > valueRoom(column))
                throw StatementFailure{rc};
            else
                appendValue(column, store.column(i));
        }
        store.endRow();
    }
    SQLFreeStmt(statement, SQL_UNBIND);
}

} // namespace data
