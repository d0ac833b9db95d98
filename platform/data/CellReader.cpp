#include "CellReader.h"

#include <sqlext.h>

#include <algorithm>

namespace data {

namespace {

// Reads the cells of the current row with SQLGetData, long values in as many parts as they take.
class RowReader {
public:
    explicit RowReader(OdbcStatement& statement) : statement_(statement) {}

    template <class T>
    void readFixed(int number, SQLSMALLINT cType, FixedColumn<T>& column)
    {
        T value{};
        SQLLEN indicator = 0;
        statement_.getData(number, cType, &value, sizeof value, &indicator);
        if (indicator == SQL_NULL_DATA)
            column.appendNull();
        else
            column.append(value);
    }

    void readTimestamp(int number, FixedColumn<std::int64_t>& column)
    {
        SQL_TIMESTAMP_STRUCT value{};
        SQLLEN indicator = 0;
        statement_.getData(number, SQL_C_TYPE_TIMESTAMP, &value, sizeof value, &indicator);
        if (indicator == SQL_NULL_DATA)
            column.appendNull();
        else
            column.append(timestampTicks(value.year, value.month, value.day, value.hour, value.minute, value.second,
                                         value.fraction));
    }

    void readDate(int number, FixedColumn<std::int32_t>& column)
    {
        SQL_DATE_STRUCT value{};
        SQLLEN indicator = 0;
        statement_.getData(number, SQL_C_TYPE_DATE, &value, sizeof value, &indicator);
        if (indicator == SQL_NULL_DATA)
            column.appendNull();
        else
            column.append(dayNumber(value.year, value.month, value.day));
    }

    void readDecimal(int number, DecimalColumn& column)
    {
        char text[80];
        SQLLEN indicator = 0;
        statement_.getData(number, SQL_C_CHAR, text, sizeof text, &indicator);
        if (indicator == SQL_NULL_DATA)
            column.appendNull();
        else
            column.appendText(text, std::size_t(std::clamp<SQLLEN>(indicator, 0, sizeof text - 1)));
    }

    void readText(int number, TextColumn& column)
    {
        for (;;) {
            const SQLLEN capacity = SQLLEN(wide_.size() * sizeof(char16_t));
            SQLLEN indicator = 0;
            if (!statement_.getData(number, SQL_C_WCHAR, wide_.data(), capacity, &indicator))
                break;
            if (indicator == SQL_NULL_DATA) {
                column.appendNull();
                return;
            }
            const SQLLEN room = capacity - SQLLEN(sizeof(char16_t));
            if (indicator != SQL_NO_TOTAL && indicator <= room) {
                column.appendPart(wide_.data(), std::size_t(indicator) / sizeof(char16_t));
                break;
            }
            column.appendPart(wide_.data(), std::size_t(room) / sizeof(char16_t));
            growFor(wide_, indicator == SQL_NO_TOTAL ? 0 : (indicator - room) / SQLLEN(sizeof(char16_t)) + 1);
        }
        column.endValue();
    }

    void readBytes(int number, BytesColumn& column)
    {
        for (;;) {
            const SQLLEN capacity = SQLLEN(bytes_.size());
            SQLLEN indicator = 0;
            if (!statement_.getData(number, SQL_C_BINARY, bytes_.data(), capacity, &indicator))
                break;
            if (indicator == SQL_NULL_DATA) {
                column.appendNull();
                return;
            }
            if (indicator != SQL_NO_TOTAL && indicator <= capacity) {
                column.appendPart(bytes_.data(), std::size_t(indicator));
                break;
            }
            column.appendPart(bytes_.data(), std::size_t(capacity));
            growFor(bytes_, indicator == SQL_NO_TOTAL ? 0 : indicator - capacity);
        }
        column.endValue();
    }

private:
    // Large values are read in parts of at most a few megabytes.
    template <class T>
    static void growFor(std::vector<T>& buffer, SQLLEN remaining)
    {
        constexpr std::size_t MaxUnits = std::size_t(4) << 20;
        const std::size_t wanted = remaining > 0 ? std::size_t(remaining) : buffer.size() * 2;
        if (wanted > buffer.size())
            buffer.resize(std::min(wanted, MaxUnits));
    }

    OdbcStatement& statement_;
    std::vector<char16_t> wide_ = std::vector<char16_t>(2048);
    std::vector<std::uint8_t> bytes_ = std::vector<std::uint8_t>(4096);
};

} // namespace

void readRowsCellByCell(OdbcStatement& statement, const std::vector<Reading>& readings, RecordStore& store)
{
    RowReader reader(statement);
    while (statement.fetch()) {
        for (std::size_t i = 0; i < readings.size(); ++i) {
            const int number = int(i + 1);
            StoreColumn& column = store.column(i);
            switch (readings[i]) {
            case Reading::Bit:
                reader.readFixed(number, SQL_C_BIT, std::get<FixedColumn<std::uint8_t>>(column));
                break;
            case Reading::TinyInt:
                reader.readFixed(number, SQL_C_UTINYINT, std::get<FixedColumn<std::uint8_t>>(column));
                break;
            case Reading::SmallInt:
                reader.readFixed(number, SQL_C_SSHORT, std::get<FixedColumn<std::int16_t>>(column));
                break;
            case Reading::Integer:
                reader.readFixed(number, SQL_C_SLONG, std::get<FixedColumn<std::int32_t>>(column));
                break;
            case Reading::BigInt:
                reader.readFixed(number, SQL_C_SBIGINT, std::get<FixedColumn<std::int64_t>>(column));
                break;
            case Reading::Double:
                reader.readFixed(number, SQL_C_DOUBLE, std::get<FixedColumn<double>>(column));
                break;
            case Reading::Guid:
                reader.readFixed(number, SQL_C_GUID, std::get<FixedColumn<Guid>>(column));
                break;
            case Reading::Decimal:
                reader.readDecimal(number, std::get<DecimalColumn>(column));
                break;
            case Reading::Timestamp:
                reader.readTimestamp(number, std::get<FixedColumn<std::int64_t>>(column));
                break;
            case Reading::Date:
                reader.readDate(number, std::get<FixedColumn<std::int32_t>>(column));
                break;
            case Reading::Text:
                reader.readText(number, std::get<TextColumn>(column));
                break;
            case Reading::Bytes:
                reader.readBytes(number, std::get<BytesColumn>(column));
                break;
            }
        }
        store.endRow();
    }
}

} // namespace data
