/*
 * Reads result rows one cell at a time through getData, so values of any length arrive whole.
 * readRowsCellByCell fetches each row and asks a RowReader for columns 1 to n in order. Fixed-size
 * values and decimal text go through a stack buffer in one call. Text and binary go in parts
 * through two buffers kept in the reader, which grow between calls and keep their size across
 * cells and rows.
 */
#include "CellReader.h"

#include <sqlext.h>

#include <algorithm>

namespace data {

namespace {

// Reads the cells of the current row one at a time, long values in as many parts as they take.
class RowReader {
public:
    explicit RowReader(OdbcStatement& statement) : statement_(statement) {}

    void read(int number, const ColumnKind& kind, StoreColumn& column)
    {
        if (!hasVariableLength(kind))
            readWhole(number, kind, column);
        else if (kind.cType == SQL_C_WCHAR)
            readText(number, std::get<TextColumn>(column));
        else
            readBytes(number, std::get<BytesColumn>(column));
    }

private:
    // A value of fixed size, or a decimal's text, which the buffer holds whole.
    void readWhole(int number, const ColumnKind& kind, StoreColumn& column)
    {
        // 128 bytes hold any fixed value and a decimal's 80 bytes of text; the alignment lets the
        // driver write structs into it.
        alignas(8) char value[128];
        static_assert(sizeof value >= sizeof(SQL_TIMESTAMP_STRUCT));
        SQLLEN indicator = 0;
        statement_.getData(number, kind.cType, value, kind.valueBytes, &indicator);
        if (indicator == SQL_NULL_DATA) {
            appendNull(column);
            return;
        }
        // A narrow text leaves one byte for its NUL, and the clamp keeps the length in 0..room, so
        // a decimal longer than 79 characters is stored with only the characters that fit.
        const SQLLEN room = kind.cType == SQL_C_CHAR ? kind.valueBytes - 1 : kind.valueBytes;
        kind.append(column, value, std::clamp<SQLLEN>(indicator, 0, room));
    }

    void readText(int number, TextColumn& column)
    {
        for (;;) {
            const auto capacity = static_cast<SQLLEN>(wide_.size() * sizeof(char16_t));
            SQLLEN indicator = 0;
            // A false return ends the value with the parts already appended.
            if (!statement_.getData(number, SQL_C_WCHAR, wide_.data(), capacity, &indicator))
                break;
            if (indicator == SQL_NULL_DATA) {
                column.appendNull();
                return;
            }
            // Two bytes of the buffer go to the NUL the driver writes after each part.
            const SQLLEN room = capacity - static_cast<SQLLEN>(sizeof(char16_t));
            if (indicator != SQL_NO_TOTAL && indicator <= room) {
                // The indicator counts the bytes still left; when they fit, this is the last part.
                column.appendPart(wide_.data(), std::size_t(indicator) / sizeof(char16_t));
                break;
            }
            column.appendPart(wide_.data(), std::size_t(room) / sizeof(char16_t));
            // The indicator is what remained before this call. With 4096 bytes (room 4094) and
            // 10000 left, 2047 units are appended and (10000 - 4094) / 2 + 1 = 2954 units are
            // wanted, the extra one for the NUL. The next call then fits the remaining 5906 bytes.
            const SQLLEN unitsLeft = (indicator - room) / static_cast<SQLLEN>(sizeof(char16_t)) + 1;
            // An unknown remaining length doubles the buffer.
            growFor(wide_, indicator == SQL_NO_TOTAL ? 0 : unitsLeft);
        }
        column.endValue();
    }

    void readBytes(int number, BytesColumn& column)
    {
        for (;;) {
            const auto capacity = static_cast<SQLLEN>(bytes_.size());
            SQLLEN indicator = 0;
            if (!statement_.getData(number, SQL_C_BINARY, bytes_.data(), capacity, &indicator))
                break;
            if (indicator == SQL_NULL_DATA) {
                column.appendNull();
                return;
            }
            // Binary parts carry no NUL, so the whole buffer is room.
            if (indicator != SQL_NO_TOTAL && indicator <= capacity) {
                column.appendPart(bytes_.data(), std::size_t(indicator));
                break;
            }
            column.appendPart(bytes_.data(), std::size_t(capacity));
            growFor(bytes_, indicator == SQL_NO_TOTAL ? 0 : indicator - capacity);
        }
        column.endValue();
    }

    // Large values are read in parts of at most a few megabytes.
    template <class T>
    static void growFor(std::vector<T>& buffer, SQLLEN remaining)
    {
        // The cap is 4M elements: 8 MB of char16_t or 4 MB of bytes. Buffers only grow, never
        // shrink.
        constexpr std::size_t MaxUnits = std::size_t(4) << 20;
        const std::size_t wanted = remaining > 0 ? std::size_t(remaining) : buffer.size() * 2;
        if (wanted > buffer.size())
            buffer.resize(std::min(wanted, MaxUnits));
    }

    OdbcStatement& statement_;
    // 2048 units, that is 4096 bytes, to begin with.
    std::vector<char16_t> wide_ = std::vector<char16_t>(2048);
    std::vector<std::uint8_t> bytes_ = std::vector<std::uint8_t>(4096);
};

} // namespace

void readRowsCellByCell(OdbcStatement& statement, const std::vector<const ColumnKind*>& kinds, RecordStore& store)
{
    RowReader reader(statement);
    while (statement.fetch()) {
        for (std::size_t i = 0; i < kinds.size(); ++i)
            reader.read(int(i + 1), *kinds[i], store.column(i));
        store.endRow();
    }
}

} // namespace data
