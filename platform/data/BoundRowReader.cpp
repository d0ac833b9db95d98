#include "BoundRowReader.h"

#include <sqlext.h>

#include <algorithm>

namespace data {

namespace {

// Longest bounded value: varchar(8000). Decimals come as text: digits, sign, point and a leading zero.
constexpr int MaxBoundSize = 8000;
constexpr SQLLEN DecimalTextBytes = 48;

// One column bound for the whole read: the buffer the driver fills on each fetch, and how a value in it
// joins the store's column.
struct BoundColumn {
    SQLSMALLINT cType;
    SQLLEN elementBytes;
    void (*appendValue)(const BoundColumn&, StoreColumn&);
    std::vector<char> value;
    SQLLEN indicator = 0;

    template <class T>
    const T& as() const
    {
        return *reinterpret_cast<const T*>(value.data());
    }
    // Room in the element for the value: all of it but a text's terminating NUL.
    SQLLEN valueRoom() const
    {
        return cType == SQL_C_WCHAR ? elementBytes - 2 : cType == SQL_C_CHAR ? elementBytes - 1 : elementBytes;
    }
};

template <class T>
void appendFixed(const BoundColumn& bound, StoreColumn& column)
{
    std::get<FixedColumn<T>>(column).append(bound.as<T>());
}

void appendTimestamp(const BoundColumn& bound, StoreColumn& column)
{
    const auto& v = bound.as<SQL_TIMESTAMP_STRUCT>();
    std::get<FixedColumn<std::int64_t>>(column).append(
        timestampTicks(v.year, v.month, v.day, v.hour, v.minute, v.second, v.fraction));
}

void appendDate(const BoundColumn& bound, StoreColumn& column)
{
    const auto& v = bound.as<SQL_DATE_STRUCT>();
    std::get<FixedColumn<std::int32_t>>(column).append(dayNumber(v.year, v.month, v.day));
}

void appendDecimal(const BoundColumn& bound, StoreColumn& column)
{
    std::get<DecimalColumn>(column).appendText(bound.value.data(), std::size_t(bound.indicator));
}

void appendText(const BoundColumn& bound, StoreColumn& column)
{
    auto& text = std::get<TextColumn>(column);
    text.appendPart(&bound.as<char16_t>(), std::size_t(bound.indicator) / 2);
    text.endValue();
}

void appendBytes(const BoundColumn& bound, StoreColumn& column)
{
    auto& bytes = std::get<BytesColumn>(column);
    bytes.appendPart(&bound.as<std::uint8_t>(), std::size_t(bound.indicator));
    bytes.endValue();
}

BoundColumn boundColumnFor(Reading reading, const FieldDef& field)
{
    switch (reading) {
    case Reading::Bit: return {SQL_C_BIT, 1, appendFixed<std::uint8_t>, {}};
    case Reading::TinyInt: return {SQL_C_UTINYINT, 1, appendFixed<std::uint8_t>, {}};
    case Reading::SmallInt: return {SQL_C_SSHORT, 2, appendFixed<std::int16_t>, {}};
    case Reading::Integer: return {SQL_C_SLONG, 4, appendFixed<std::int32_t>, {}};
    case Reading::BigInt: return {SQL_C_SBIGINT, 8, appendFixed<std::int64_t>, {}};
    case Reading::Double: return {SQL_C_DOUBLE, 8, appendFixed<double>, {}};
    case Reading::Decimal: return {SQL_C_CHAR, DecimalTextBytes, appendDecimal, {}};
    case Reading::Timestamp: return {SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT), appendTimestamp, {}};
    case Reading::Date: return {SQL_C_TYPE_DATE, sizeof(SQL_DATE_STRUCT), appendDate, {}};
    case Reading::Guid: return {SQL_C_GUID, sizeof(SQLGUID), appendFixed<Guid>, {}};
    case Reading::Text: return {SQL_C_WCHAR, SQLLEN(field.size + 4) * 2, appendText, {}};
    case Reading::Bytes: return {SQL_C_BINARY, SQLLEN(field.size), appendBytes, {}};
    }
    return {SQL_C_WCHAR, 0, appendText, {}};
}

void appendNull(StoreColumn& column)
{
    std::visit([](auto& typed) { typed.appendNull(); }, column);
}

void bind(OdbcStatement& statement, std::vector<BoundColumn>& columns)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        BoundColumn& column = columns[i];
        column.value.resize(std::size_t(column.elementBytes));
        statement.bindColumn(int(i + 1), column.cType, column.value.data(), column.elementBytes, &column.indicator);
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

void readRowsBound(OdbcStatement& statement, const std::vector<FieldDef>& fields, const std::vector<Reading>& readings,
                   RecordStore& store)
{
    std::vector<BoundColumn> columns;
    for (std::size_t i = 0; i < fields.size(); ++i)
        columns.push_back(boundColumnFor(readings[i], fields[i]));
    bind(statement, columns);
    while (statement.fetch()) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const BoundColumn& column = columns[i];
            if (column.indicator == SQL_NULL_DATA)
                appendNull(store.column(i));
            else if (column.indicator == SQL_NO_TOTAL || column.indicator > column.valueRoom())
                statement.fail(QStringLiteral("A value is longer than its column's declared size"));
            else
                column.appendValue(column, store.column(i));
        }
        store.endRow();
    }
    statement.unbindColumns();
}

} // namespace data
