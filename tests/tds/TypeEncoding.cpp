/*
 * Turns a scripted Column and its Values into TDS bytes: appendColumnType writes a column's
 * TYPE_INFO for COLMETADATA, and appendColumnValue writes one value of a row. Both switch on the
 * same ColumnType, so each value's layout matches what its metadata declares: a one-byte length
 * for fixed types, a two-byte length for varchar, nvarchar and varbinary, a text pointer for text,
 * ntext and image, and PLP chunks for the (max) types. Character data is stored as code page 1251,
 * or as UTF-16LE for the Unicode types. A Value of the wrong kind or size throws ScriptError
 * through reject, naming the column and its type.
 */
#include "tds/TypeEncoding.h"

#include "tds/CodePage1251.h"
#include "tds/Wire.h"

#include <cstring>
#include <limits>

namespace tds {

using namespace wire;

namespace {

namespace TypeId {
constexpr std::uint8_t image = 0x22, text = 0x23, guid = 0x24, intN = 0x26, bitN = 0x68, decimalN = 0x6A,
                       moneyN = 0x6E, floatN = 0x6D, dateTimeN = 0x6F, bigVarBinary = 0xA5, bigVarChar = 0xA7,
                       nText = 0x63, nVarChar = 0xE7;
}

// Declared as the length of a (max) column; appendColumnValue pairs those columns with
// appendPlpValue.
constexpr std::uint16_t plpMaxLength = 0xFFFF;
constexpr std::uint16_t nullShortLength = 0xFFFF;
// The total length that marks a NULL PLP value.
constexpr std::uint64_t plpNull = ~std::uint64_t(0);
constexpr std::size_t plpChunkSize = 8000;
// datetime time ticks are 1/300 s, so a day has 25,920,000.
constexpr std::int64_t ticksPerDay = 24LL * 60 * 60 * 300;

using Magnitude = unsigned __int128;

// Used only to name the type in ScriptError messages; "?" covers a value outside the enum.
const char* typeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Int: return "int";
    case ColumnType::BigInt: return "bigint";
    case ColumnType::Decimal: return "decimal";
    case ColumnType::Float: return "float";
    case ColumnType::Bit: return "bit";
    case ColumnType::DateTime: return "datetime";
    case ColumnType::Money: return "money";
    case ColumnType::UniqueIdentifier: return "uniqueidentifier";
    case ColumnType::VarChar: return "varchar";
    case ColumnType::NVarChar: return "nvarchar";
    case ColumnType::Text: return "text";
    case ColumnType::NText: return "ntext";
    case ColumnType::Image: return "image";
    case ColumnType::VarBinary: return "varbinary";
    case ColumnType::VarCharMax: return "varchar(max)";
    case ColumnType::NVarCharMax: return "nvarchar(max)";
    case ColumnType::VarBinaryMax: return "varbinary(max)";
    }
    return "?";
}

[[noreturn]] void reject(const Column& column, const char* why)
{
    throw ScriptError("column '" + column.name.toStdString() + "' (" + typeName(column.type) + "): " + why);
}

bool isUnicode(ColumnType type)
{
    return type == ColumnType::NVarChar || type == ColumnType::NText || type == ColumnType::NVarCharMax;
}

// The byte count includes the sign byte: appendDecimal writes the sign and then storage - 1
// magnitude bytes.
int decimalStorage(int precision)
{
    if (precision <= 9)
        return 5;
    if (precision <= 19)
        return 9;
    if (precision <= 28)
        return 13;
    return 17;
}

Magnitude powerOfTen(int exponent)
{
    Magnitude result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// Magnitude is 128-bit unsigned, so the 38 digits allowed always fit.
struct ScaledNumber {
    bool negative = false;
    Magnitude magnitude = 0;
    int digits = 0; // significant digits, for the precision check
};

// "-123.45" at scale 3 gives 123450, negative. More fraction digits than the scale are refused.
ScaledNumber parseScaled(const Column& column, const QString& text, int scale)
{
    // The text is trimmed and a leading sign is taken off before the digits are read.
    QStringView digits = QStringView(text).trimmed();
    ScaledNumber number;
    if (!digits.isEmpty() && (digits.front() == u'-' || digits.front() == u'+')) {
        number.negative = digits.front() == u'-';
        digits = digits.mid(1);
    }
    const qsizetype point = digits.indexOf(u'.');
    const QStringView whole = point < 0 ? digits : digits.left(point);
    const QStringView fraction = point < 0 ? QStringView() : digits.mid(point + 1);
    // An empty number, or a lone ".", is refused, and so is a fraction longer than the scale, so
    // no value is rounded here.
    if ((whole.isEmpty() && fraction.isEmpty()) || fraction.size() > scale)
        reject(column, "not a number at the column's scale");
    for (const QStringView part : {whole, fraction}) {
        for (const QChar c : part) {
            // The upper bound keeps only ASCII digits: QChar::isDigit also accepts digits of other
            // scripts, all above '9'.
            if (!c.isDigit() || c.unicode() > u'9')
                reject(column, "not a number at the column's scale");
            number.magnitude = number.magnitude * 10 + Magnitude(c.unicode() - u'0');
            // Leading zeros are not counted, so "007.5" has 2 significant digits.
            if (number.digits > 0 || c != u'0')
                ++number.digits;
            if (number.digits > 38)
                reject(column, "too many digits");
        }
    }
    // Pads the fraction out to the scale: "-123.45" at scale 3 has magnitude 12345 and 5 digits,
    // then becomes 123450 with 6.
    number.magnitude *= powerOfTen(scale - int(fraction.size()));
    number.digits += scale - int(fraction.size());
    return number;
}

ScaledNumber scaledValue(const Column& column, const Value& value, int scale)
{
    if (const auto* text = std::get_if<QString>(&value))
        return parseScaled(column, *text, scale);
    if (const auto* whole = std::get_if<qint64>(&value))
        return parseScaled(column, QString::number(*whole), scale);
    // Formatting with 'f' at the scale rounds the double there first, so 1.23456 at scale 2 is
    // read as "1.23".
    if (const auto* real = std::get_if<double>(&value))
        return parseScaled(column, QString::number(*real, 'f', scale), scale);
    reject(column, "takes QString, qint64 or double");
}

// Writes the low byte first, bytes bytes of value; higher bytes are dropped.
void appendLittleEndian(QByteArray& out, Magnitude value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        putU8(out, std::uint8_t(value & 0xFF));
        value >>= 8;
    }
}

const QString& textOf(const Column& column, const Value& value)
{
    const auto* text = std::get_if<QString>(&value);
    if (!text)
        reject(column, "takes QString");
    return *text;
}

const QByteArray& bytesOf(const Column& column, const Value& value)
{
    const auto* bytes = std::get_if<QByteArray>(&value);
    if (!bytes)
        reject(column, "takes QByteArray");
    return *bytes;
}

// The value's bytes as the column stores them: code page 1251, UTF-16LE, or binary as it is.
QByteArray storedBytes(const Column& column, const Value& value)
{
    // Binary columns take the QByteArray as it is; every other type goes through textOf and throws
    // unless the value is a QString.
    if (column.type == ColumnType::Image || column.type == ColumnType::VarBinary || column.type == ColumnType::VarBinaryMax)
        return bytesOf(column, value);
    const QString& text = textOf(column, value);
    QByteArray bytes;
    if (isUnicode(column.type))
        putUtf16(bytes, text);
    else
        appendCodePage1251(bytes, text);
    return bytes;
}

// textSize counts bytes, so a Unicode limit is rounded down to an even count to keep whole UTF-16
// units: 5 becomes 4.
QByteArray cutToTextSize(QByteArray bytes, const Column& column, qint64 textSize)
{
    qint64 limit = textSize;
    if (isUnicode(column.type))
        limit &= ~qint64(1);
    if (bytes.size() > limit)
        bytes.truncate(qsizetype(limit));
    return bytes;
}

// Written in place, without a copy: these values are most of a large result.
void appendShortLengthValue(QByteArray& out, const Column& column, const Value& value, int maxBytes)
{
    // 0xFFFF in the length field stands for NULL in these types.
    if (std::holds_alternative<Null>(value)) {
        putU16(out, nullShortLength);
        return;
    }
    // A zero length is written first and patched after the bytes, which avoids building a
    // temporary copy of the value.
    const qsizetype lengthAt = out.size();
    putU16(out, 0);
    if (column.type == ColumnType::VarBinary)
        out.append(bytesOf(column, value));
    else if (column.type == ColumnType::NVarChar)
        putUtf16(out, textOf(column, value));
    else
        appendCodePage1251(out, textOf(column, value));
    // The check runs after the bytes are appended, so a rejected value leaves them in out.
    const qsizetype length = out.size() - lengthAt - 2;
    if (length > maxBytes)
        reject(column, "value longer than the column");
    // The length is patched low byte first, as endSizedToken does for tokens.
    out[lengthAt] = char(length & 0xFF);
    out[lengthAt + 1] = char(length >> 8);
}

void appendPlpValue(QByteArray& out, const Column& column, const Value& value, qint64 textSize)
{
    if (std::holds_alternative<Null>(value)) {
        putU64(out, plpNull);
        return;
    }
    const QByteArray bytes = cutToTextSize(storedBytes(column, value), column, textSize);
    // The total length comes first, then the chunks: 20000 bytes go as 8000, 8000 and 4000, each
    // with a 32-bit length, and then a zero-length terminator.
    putU64(out, std::uint64_t(bytes.size()));
    for (qsizetype at = 0; at < bytes.size(); at += qsizetype(plpChunkSize)) {
        const qsizetype chunk = std::min<qsizetype>(qsizetype(plpChunkSize), bytes.size() - at);
        putU32(out, std::uint32_t(chunk));
        out.append(bytes.constData() + at, chunk);
    }
    // The zero chunk length ends the value; an empty value is a zero total followed by this
    // terminator alone.
    putU32(out, 0);
}

void appendLongValue(QByteArray& out, const Column& column, const Value& value, qint64 textSize)
{
    // A zero text-pointer length is how these types send NULL.
    if (std::holds_alternative<Null>(value)) {
        putU8(out, 0);
        return;
    }
    const QByteArray bytes = cutToTextSize(storedBytes(column, value), column, textSize);
    constexpr int textPointerSize = 16, timestampSize = 8;
    putU8(out, textPointerSize);
    // The text pointer and timestamp are 24 placeholder bytes, all 0x01.
    out.append(textPointerSize + timestampSize, char(0x01));
    putU32(out, std::uint32_t(bytes.size()));
    out.append(bytes);
}

// The leading byte is the value's length, 4 for int and 8 for bigint, and 0 for NULL.
void appendInteger(QByteArray& out, const Column& column, const Value& value, int bytes)
{
    if (std::holds_alternative<Null>(value)) {
        putU8(out, 0);
        return;
    }
    const auto* whole = std::get_if<qint64>(&value);
    if (!whole)
        reject(column, "takes qint64");
    putU8(out, std::uint8_t(bytes));
    if (bytes == 4) {
        // A qint64 outside the 32-bit range is refused rather than wrapped.
        if (*whole < std::numeric_limits<qint32>::min() || *whole > std::numeric_limits<qint32>::max())
            reject(column, "value out of the int range");
        putU32(out, std::uint32_t(qint32(*whole)));
    } else {
        putU64(out, std::uint64_t(*whole));
    }
}

void appendDecimal(QByteArray& out, const Column& column, const Value& value)
{
    if (std::holds_alternative<Null>(value)) {
        putU8(out, 0);
        return;
    }
    const ScaledNumber number = scaledValue(column, value, column.scale);
    // The digit count includes the scale's padding, so 12345.6 in decimal(6,2) has 7 digits and is
    // refused.
    if (number.digits > column.precision)
        reject(column, "value exceeds the column's precision");
    const int storage = decimalStorage(column.precision);
    putU8(out, std::uint8_t(storage));
    // The sign byte is 1 for positive and 0 for negative; a negative zero is sent as positive.
    putU8(out, number.negative && number.magnitude != 0 ? 0 : 1);
    appendLittleEndian(out, number.magnitude, storage - 1);
}

void appendMoney(QByteArray& out, const Column& column, const Value& value)
{
    if (std::holds_alternative<Null>(value)) {
        putU8(out, 0);
        return;
    }
    constexpr int moneyScale = 4;
    const ScaledNumber number = scaledValue(column, value, moneyScale);
    // The negative range reaches one past qint64's maximum, so -922337203685477.5808 is accepted.
    const Magnitude largest = Magnitude(std::numeric_limits<qint64>::max()) + (number.negative ? 1 : 0);
    if (number.magnitude > largest)
        reject(column, "value out of the money range");
    // Two's complement of the magnitude, computed unsigned so that the smallest money value fits.
    const auto magnitude = std::uint64_t(number.magnitude);
    // -1.0000 has magnitude 10000, so scaled is 2^64 - 10000: high half 0xFFFFFFFF and low half
    // 0xFFFFD8F0.
    const std::uint64_t scaled = number.negative ? ~magnitude + 1 : magnitude;
    putU8(out, 8);
    // The money layout puts the high 32 bits before the low 32 bits.
    putU32(out, std::uint32_t(scaled >> 32));
    putU32(out, std::uint32_t(scaled & 0xFFFFFFFFu));
}

// A qint64 is widened to double; the value is always sent as an 8-byte float.
void appendFloat(QByteArray& out, const Column& column, const Value& value)
{
    if (std::holds_alternative<Null>(value)) {
        putU8(out, 0);
        return;
    }
    double real = 0;
    if (const auto* d = std::get_if<double>(&value))
        real = *d;
    else if (const auto* whole = std::get_if<qint64>(&value))
        real = double(*whole);
    else
        reject(column, "takes double or qint64");
    putU8(out, 8);
    putU64(out, std::bit_cast<std::uint64_t>(real));
}

void appendBit(QByteArray& out, const Column& column, const Value& value)
{
    if (std::holds_alternative<Null>(value)) {
        putU8(out, 0);
        return;
    }
    bool flag = false;
    if (const auto* b = std::get_if<bool>(&value))
        flag = *b;
    else if (const auto* whole = std::get_if<qint64>(&value))
        flag = *whole != 0;
    else
        reject(column, "takes bool or qint64");
    putU8(out, 1);
    putU8(out, flag ? 1 : 0);
}

// The value is 8 bytes: days since 1900-01-01, then ticks of 1/300 s since midnight.
void appendDateTime(QByteArray& out, const Column& column, const Value& value)
{
    if (std::holds_alternative<Null>(value)) {
        putU8(out, 0);
        return;
    }
    const auto* moment = std::get_if<QDateTime>(&value);
    if (!moment || !moment->isValid())
        reject(column, "takes a valid QDateTime");
    qint64 days = QDate(1900, 1, 1).daysTo(moment->date());
    // Milliseconds are rounded to the nearest tick: 999 ms gives (2997 + 5) / 10 = 300 ticks.
    qint64 ticks = (qint64(moment->time().msecsSinceStartOfDay()) * 3 + 5) / 10;
    // Rounding can reach a full day: 23:59:59.999 gives 25,920,000 ticks, which becomes tick 0 of
    // the next day.
    if (ticks >= ticksPerDay) {
        ++days;
        ticks = 0;
    }
    putU8(out, 8);
    putU32(out, std::uint32_t(qint32(days)));
    putU32(out, std::uint32_t(ticks));
}

// Accepts a QUuid, or a QString that QUuid::fromString reads.
void appendGuid(QByteArray& out, const Column& column, const Value& value)
{
    if (std::holds_alternative<Null>(value)) {
        putU8(out, 0);
        return;
    }
    QUuid id;
    if (const auto* uuid = std::get_if<QUuid>(&value))
        id = *uuid;
    else if (const auto* text = std::get_if<QString>(&value))
        id = QUuid::fromString(*text);
    else
        reject(column, "takes QUuid");
    putU8(out, 16);
    putU32(out, id.data1);
    putU16(out, id.data2);
    putU16(out, id.data3);
    // data4 is appended as its eight bytes in order, after the three integer fields.
    out.append(reinterpret_cast<const char*>(id.data4), 8);
}

// length counts characters; the limit is 8000 for varchar and varbinary and 4000 for nvarchar.
void checkLength(const Column& column, int largest)
{
    if (column.length < 1 || column.length > largest)
        reject(column, "length out of range");
}

// The one-part table name "result" follows the TYPE_INFO of text, ntext and image columns.
void appendTableName(QByteArray& out)
{
    putU8(out, 1);
    putUsVarChar(out, QStringLiteral("result"));
}

} // namespace

// These five collation bytes are shared by every character column's TYPE_INFO and by the collation
// ENVCHANGE.
void appendCollation(QByteArray& out)
{
    const char collation[5] = {0x19, 0x04, char(0xD0), 0x00, 0x00};
    out.append(collation, 5);
}

// Checks the column's declared limits while writing its TYPE_INFO, so a bad column is refused at
// metadata time, before any row is sent.
void appendColumnType(QByteArray& out, const Column& column)
{
    switch (column.type) {
    case ColumnType::Int:
    case ColumnType::BigInt:
        putU8(out, TypeId::intN);
        putU8(out, column.type == ColumnType::Int ? 4 : 8);
        return;
    case ColumnType::Decimal:
        // Precision must be 1 to 38 and scale 0 to precision; decimalStorage then picks the value
        // size from the precision.
        if (column.precision < 1 || column.precision > 38 || column.scale < 0 || column.scale > column.precision)
            reject(column, "precision or scale out of range");
        putU8(out, TypeId::decimalN);
        putU8(out, std::uint8_t(decimalStorage(column.precision)));
        putU8(out, std::uint8_t(column.precision));
        putU8(out, std::uint8_t(column.scale));
        return;
    case ColumnType::Float:
        putU8(out, TypeId::floatN);
        putU8(out, 8);
        return;
    case ColumnType::Bit:
        putU8(out, TypeId::bitN);
        putU8(out, 1);
        return;
    case ColumnType::DateTime:
        putU8(out, TypeId::dateTimeN);
        putU8(out, 8);
        return;
    case ColumnType::Money:
        putU8(out, TypeId::moneyN);
        putU8(out, 8);
        return;
    case ColumnType::UniqueIdentifier:
        putU8(out, TypeId::guid);
        putU8(out, 16);
        return;
    case ColumnType::VarChar:
        checkLength(column, 8000);
        putU8(out, TypeId::bigVarChar);
        putU16(out, std::uint16_t(column.length));
        appendCollation(out);
        return;
    case ColumnType::NVarChar:
        checkLength(column, 4000);
        putU8(out, TypeId::nVarChar);
        // nvarchar's declared length is in bytes, two per character, which matches the maxBytes
        // check in appendColumnValue.
        putU16(out, std::uint16_t(column.length * 2));
        appendCollation(out);
        return;
    case ColumnType::VarBinary:
        checkLength(column, 8000);
        putU8(out, TypeId::bigVarBinary);
        putU16(out, std::uint16_t(column.length));
        return;
    case ColumnType::Text:
        putU8(out, TypeId::text);
        putU32(out, 0x7FFFFFFF);
        appendCollation(out);
        appendTableName(out);
        return;
    case ColumnType::NText:
        putU8(out, TypeId::nText);
        putU32(out, 0x7FFFFFFE);
        appendCollation(out);
        appendTableName(out);
        return;
    case ColumnType::Image:
        putU8(out, TypeId::image);
        putU32(out, 0x7FFFFFFF);
        appendTableName(out);
        return;
    case ColumnType::VarCharMax:
        putU8(out, TypeId::bigVarChar);
        // The plpMaxLength marker declares a (max) column, whose values go out as PLP chunks.
        putU16(out, plpMaxLength);
        appendCollation(out);
        return;
    case ColumnType::NVarCharMax:
        putU8(out, TypeId::nVarChar);
        putU16(out, plpMaxLength);
        appendCollation(out);
        return;
    case ColumnType::VarBinaryMax:
        putU8(out, TypeId::bigVarBinary);
        putU16(out, plpMaxLength);
        return;
    }
}

// textSize is used only by the text, ntext, image and (max) types.
void appendColumnValue(QByteArray& out, const Column& column, const Value& value, qint64 textSize)
{
    switch (column.type) {
    case ColumnType::Int: return appendInteger(out, column, value, 4);
    case ColumnType::BigInt: return appendInteger(out, column, value, 8);
    case ColumnType::Decimal: return appendDecimal(out, column, value);
    case ColumnType::Float: return appendFloat(out, column, value);
    case ColumnType::Bit: return appendBit(out, column, value);
    case ColumnType::DateTime: return appendDateTime(out, column, value);
    case ColumnType::Money: return appendMoney(out, column, value);
    case ColumnType::UniqueIdentifier: return appendGuid(out, column, value);
    case ColumnType::VarChar:
    // For varchar the limit applies to the code page 1251 bytes, one per character as this encoder
    // writes them.
    case ColumnType::VarBinary: return appendShortLengthValue(out, column, value, column.length);
    // nvarchar's limit is doubled because its UTF-16 value is counted in bytes.
    case ColumnType::NVarChar: return appendShortLengthValue(out, column, value, column.length * 2);
    case ColumnType::Text:
    case ColumnType::NText:
    case ColumnType::Image: return appendLongValue(out, column, value, textSize);
    case ColumnType::VarCharMax:
    case ColumnType::NVarCharMax:
    case ColumnType::VarBinaryMax: return appendPlpValue(out, column, value, textSize);
    }
}

} // namespace tds
