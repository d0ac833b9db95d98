/*
 * Defines one constant ColumnKind per way of carrying values and the mapping from field types to
 * them. Each kind is a set of function pointers built from a few templates. Fixed-size kinds copy
 * the driver's bytes into a FixedColumn of one C++ type. Decimals keep the driver's text, and
 * timestamps and dates are turned into an int64 tick count and an int32 day number as they are
 * appended. The bound reader appends through a kind's append, and fields read back through value,
 * text and appendText for a row.
 */
#include "ColumnKind.h"

#include <sqlext.h>

#include <charconv>
#include <cstring>

namespace data {

namespace {

// Decimals come as text: up to 38 digits, sign, point and a leading zero, with room to spare.
constexpr SQLLEN DecimalTextBytes = 80;

template <class T>
T valueAt(const char* value)
{
    T typed;
    // The driver's buffer is plain chars with no alignment for T, so the value is copied out
    // instead of read through a cast pointer.
    std::memcpy(&typed, value, sizeof typed);
    return typed;
}

template <class T>
StoreColumn newFixed(const FieldDef&)
{
    return FixedColumn<T>();
}

// The length is ignored: a fixed value always has sizeof(T) bytes.
template <class T>
void appendFixed(StoreColumn& column, const char* value, SQLLEN)
{
    std::get<FixedColumn<T>>(column).append(valueAt<T>(value));
}

template <class T>
const T& fixedAt(const StoreColumn& column, std::size_t row)
{
    return std::get<FixedColumn<T>>(column).at(row);
}

// Value lets the stored type be handed over as another one, such as a stored byte as bool or an
// int16 as int.
template <class T, class Value = T>
QVariant fixedValue(const StoreColumn& column, std::size_t row)
{
    return QVariant::fromValue(Value(fixedAt<T>(column, row)));
}

// The text of a kind whose text is never empty, through its appender.
template <void (*appendText)(QString&, const StoreColumn&, std::size_t, const FieldDef&)>
QString textThrough(const StoreColumn& column, std::size_t row, const FieldDef& field)
{
    // Building the text through the appender keeps text and appendText identical for these kinds.
    QString text;
    appendText(text, column, row, field);
    return text;
}

template <class T>
void appendNumberText(QString& out, const StoreColumn& column, std::size_t row, const FieldDef&)
{
    // 24 characters hold any 64-bit integer in decimal, sign included, so to_chars cannot run out
    // of room.
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, fixedAt<T>(column, row)).ptr;
    out.append(QLatin1StringView(digits, end - digits));
}

void appendBitText(QString& out, const StoreColumn& column, std::size_t row, const FieldDef&)
{
    // Any nonzero byte reads as True.
    out.append(fixedAt<std::uint8_t>(column, row) ? QLatin1StringView("True") : QLatin1StringView("False"));
}

const ColumnKind bit{SQL_C_BIT, 1, newFixed<std::uint8_t>, appendFixed<std::uint8_t>, fixedValue<std::uint8_t, bool>,
                     textThrough<appendBitText>, appendBitText};

// Fetched unsigned, so values run 0 to 255.
const ColumnKind tinyInt{SQL_C_UTINYINT, 1, newFixed<std::uint8_t>, appendFixed<std::uint8_t>,
                         fixedValue<std::uint8_t, int>, textThrough<appendNumberText<std::uint8_t>>,
                         appendNumberText<std::uint8_t>};
const ColumnKind smallInt{SQL_C_SSHORT, 2, newFixed<std::int16_t>, appendFixed<std::int16_t>,
                          fixedValue<std::int16_t, int>, textThrough<appendNumberText<std::int16_t>>,
                          appendNumberText<std::int16_t>};
const ColumnKind integer{SQL_C_SLONG, 4, newFixed<std::int32_t>, appendFixed<std::int32_t>,
                         fixedValue<std::int32_t, int>, textThrough<appendNumberText<std::int32_t>>,
                         appendNumberText<std::int32_t>};
const ColumnKind bigInt{SQL_C_SBIGINT, 8, newFixed<std::int64_t>, appendFixed<std::int64_t>,
                        fixedValue<std::int64_t, qlonglong>, textThrough<appendNumberText<std::int64_t>>,
                        appendNumberText<std::int64_t>};

void appendRealText(QString& out, const StoreColumn& column, std::size_t row, const FieldDef&)
{
    out.append(doubleText(fixedAt<double>(column, row)));
}

const ColumnKind real{SQL_C_DOUBLE, 8, newFixed<double>, appendFixed<double>, fixedValue<double>,
                      textThrough<appendRealText>, appendRealText};

StoreColumn newDecimal(const FieldDef& field)
{
    return DecimalColumn(field.scale);
}

void appendDecimal(StoreColumn& column, const char* value, SQLLEN length)
{
    std::get<DecimalColumn>(column).appendText(value, std::size_t(length));
}

QString decimalText(const StoreColumn& column, std::size_t row, const FieldDef&)
{
    return std::get<DecimalColumn>(column).textAt(row);
}

void appendDecimalColumnText(QString& out, const StoreColumn& column, std::size_t row, const FieldDef&)
{
    std::get<DecimalColumn>(column).appendTextTo(out, row);
}

// ftBCD and money hand their values over as doubles; ftFMTBcd, exact as text.
const ColumnKind decimal{SQL_C_CHAR, DecimalTextBytes, newDecimal, appendDecimal,
                         [](const StoreColumn& column, std::size_t row) {
                             // The double conversion rounds values with more digits than a double
                             // carries.
                             return QVariant(std::get<DecimalColumn>(column).textAt(row).toDouble());
                         },
                         decimalText, appendDecimalColumnText};
const ColumnKind exactDecimal{SQL_C_CHAR, DecimalTextBytes, newDecimal, appendDecimal,
                              [](const StoreColumn& column, std::size_t row) {
                                  // The exact kind hands over the stored text unconverted.
                                  return QVariant(std::get<DecimalColumn>(column).textAt(row));
                              },
                              decimalText, appendDecimalColumnText};

const ColumnKind timestamp{
    SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT), newFixed<std::int64_t>,
    [](StoreColumn& column, const char* value, SQLLEN) {
        const auto v = valueAt<SQL_TIMESTAMP_STRUCT>(value);
        // The driver's struct becomes one tick count, so the store keeps 8 bytes per row instead
        // of the whole struct.
        std::get<FixedColumn<std::int64_t>>(column).append(
            timestampTicks(v.year, v.month, v.day, v.hour, v.minute, v.second, v.fraction));
    },
    [](const StoreColumn& column, std::size_t row) {
        return QVariant(timestampValue(fixedAt<std::int64_t>(column, row)));
    },
    [](const StoreColumn& column, std::size_t row, const FieldDef& field) {
        // The field's scale sets how many fraction digits the text shows.
        return timestampText(fixedAt<std::int64_t>(column, row), field.scale);
    },
    [](QString& out, const StoreColumn& column, std::size_t row, const FieldDef& field) {
        appendTimestampText(out, fixedAt<std::int64_t>(column, row), field.scale);
    }};

const ColumnKind date{
    SQL_C_TYPE_DATE, sizeof(SQL_DATE_STRUCT), newFixed<std::int32_t>,
    [](StoreColumn& column, const char* value, SQLLEN) {
        const auto v = valueAt<SQL_DATE_STRUCT>(value);
        // The stored day number is read back below as a Julian day through QDate::fromJulianDay.
        std::get<FixedColumn<std::int32_t>>(column).append(dayNumber(v.year, v.month, v.day));
    },
    [](const StoreColumn& column, std::size_t row) {
        return QVariant(QDate::fromJulianDay(fixedAt<std::int32_t>(column, row)));
    },
    [](const StoreColumn& column, std::size_t row, const FieldDef&) {
        return dayText(fixedAt<std::int32_t>(column, row));
    },
    [](QString& out, const StoreColumn& column, std::size_t row, const FieldDef&) {
        appendDayText(out, fixedAt<std::int32_t>(column, row));
    }};

const ColumnKind guid{SQL_C_GUID, sizeof(Guid), newFixed<Guid>, appendFixed<Guid>,
                      [](const StoreColumn& column, std::size_t row) {
                          return QVariant(guidValue(fixedAt<Guid>(column, row)));
                      },
                      [](const StoreColumn& column, std::size_t row, const FieldDef&) {
                          return guidText(fixedAt<Guid>(column, row));
                      },
                      [](QString& out, const StoreColumn& column, std::size_t row, const FieldDef&) {
                          out.append(guidText(fixedAt<Guid>(column, row)));
                      }};

// A valueBytes of 0 marks this kind and bytes as variable length. Its append takes a whole value
// in one part, dividing the byte length by two for UTF-16 units; the cell reader writes parts into
// the column itself.
const ColumnKind text{
    SQL_C_WCHAR, 0, [](const FieldDef&) { return StoreColumn(TextColumn()); },
    [](StoreColumn& column, const char* value, SQLLEN length) {
        auto& typed = std::get<TextColumn>(column);
        typed.appendPart(reinterpret_cast<const char16_t*>(value), std::size_t(length) / sizeof(char16_t));
        typed.endValue();
    },
    [](const StoreColumn& column, std::size_t row) { return QVariant(std::get<TextColumn>(column).at(row)); },
    [](const StoreColumn& column, std::size_t row, const FieldDef&) { return std::get<TextColumn>(column).at(row); },
    [](QString& out, const StoreColumn& column, std::size_t row, const FieldDef&) {
        std::get<TextColumn>(column).appendTo(out, row);
    }};

const ColumnKind bytes{
    SQL_C_BINARY, 0, [](const FieldDef&) { return StoreColumn(BytesColumn()); },
    [](StoreColumn& column, const char* value, SQLLEN length) {
        auto& typed = std::get<BytesColumn>(column);
        typed.appendPart(reinterpret_cast<const std::uint8_t*>(value), std::size_t(length));
        typed.endValue();
    },
    [](const StoreColumn& column, std::size_t row) { return QVariant(std::get<BytesColumn>(column).at(row)); },
    [](const StoreColumn& column, std::size_t row, const FieldDef&) {
        // Binary values show as hex text.
        return hexText(std::get<BytesColumn>(column).at(row));
    },
    [](QString& out, const StoreColumn& column, std::size_t row, const FieldDef&) {
        out.append(hexText(std::get<BytesColumn>(column).at(row)));
    }};

} // namespace

const ColumnKind& columnKindFor(const FieldDef& field)
{
    switch (field.type) {
    case ftBoolean: return bit;
    case ftWord: return tinyInt;
    case ftSmallint: return smallInt;
    case ftInteger: return integer;
    case ftLargeint: return bigInt;
    case ftFloat: return real;
    // Currency and BCD share the decimal kind and so come out as doubles.
    case ftCurrency: case ftBCD: return decimal;
    // Wider decimals do not fit the store's 18 digits and are kept as their text.
    case ftFMTBcd: return field.size <= 18 ? exactDecimal : text;
    case ftDateTime: return timestamp;
    case ftDate: return date;
    case ftGuid: return guid;
    // Blobs share the binary kind; the cell reader reads them in parts.
    case ftBytes: case ftVarBytes: case ftBlob: return bytes;
    // Every other type, memos included, is read as wide text.
    default: return text;
    }
}

} // namespace data
