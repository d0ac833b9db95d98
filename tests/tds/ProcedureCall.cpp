/*
 * Parses an RPC message into the procedure name and its parameters. After the headers it reads a
 * name (or a numbered id), the option flags, then each parameter's name, status, TYPE_INFO and
 * value. readTypeInfo sets how the value's length prefix is read, and typeName renders the SQL
 * type text. readValueBytes applies each length form's NULL encoding, including PLP chunks, and
 * valueOf converts the bytes to a Value. For sp_executesql, unpackExecuteSql moves the statement
 * into text and names the values from the declarations. Unsupported types and malformed content
 * throw RequestError.
 */
#include "tds/ProcedureCall.h"

#include "tds/CodePage1251.h"
#include "tds/WireReader.h"

#include <QRegularExpression>

#include <array>

namespace tds {

namespace {

namespace TypeId {
constexpr std::uint8_t int1 = 0x30, bit = 0x32, int2 = 0x34, int4 = 0x38, flt4 = 0x3B, flt8 = 0x3E, int8 = 0x7F,
                       guid = 0x24, intN = 0x26, bitN = 0x68, decimalN = 0x6A, numericN = 0x6C, floatN = 0x6D,
                       dateTimeN = 0x6F, bigVarBinary = 0xA5, bigVarChar = 0xA7, bigBinary = 0xAD, bigChar = 0xAF,
                       nVarChar = 0xE7, nChar = 0xEF, image = 0x22, text = 0x23, nText = 0x63;
}

// A Short-length type with this max length is sent in PLP chunks. plpNull is the 8-byte total
// length that marks NULL.
constexpr std::uint16_t plpMaxLength = 0xFFFF;
constexpr std::uint64_t plpNull = ~std::uint64_t(0);
// This is the 1-based id of sp_executesql in numberedProcedures.
constexpr std::uint16_t executeSqlId = 10;

// The procedures a call may name by number ([MS-TDS] 2.2.6.6).
const std::array<const char*, 15> numberedProcedures = {
    "sp_cursor",        "sp_cursoropen", "sp_cursorprepare", "sp_cursorexecute", "sp_cursorprepexec",
    "sp_cursorunprepare", "sp_cursorfetch", "sp_cursoroption", "sp_cursorclose", "sp_executesql",
    "sp_prepare",       "sp_execute",    "sp_prepexec",      "sp_prepexecrpc",   "sp_unprepare",
};

// This is the width of the length prefix before each value: none (Fixed), 1, 2 or 4 bytes.
enum class Length { Fixed, Byte, Short, Long };

// What TYPE_INFO says of one value.
struct TypeInfo {
    std::uint8_t id = 0;
    Length length = Length::Fixed;
    // For Fixed types this is the value's exact width; otherwise it is the declared maximum.
    std::uint32_t maxLength = 0;
    int precision = 0;
    int scale = 0;
};

// Because this throws, the callers need no return after their switch.
[[noreturn]] void unreadable(std::uint8_t id)
{
    throw RequestError("the stand-in does not read parameters of type 0x" + QByteArray::number(id, 16).toStdString());
}

TypeInfo readTypeInfo(WireReader& in)
{
    TypeInfo type;
    type.id = in.u8();
    switch (type.id) {
    // Fixed-length types carry no length in TYPE_INFO, so their widths are set here.
    case TypeId::int1: type.maxLength = 1; return type;
    case TypeId::bit: type.maxLength = 1; return type;
    case TypeId::int2: type.maxLength = 2; return type;
    case TypeId::int4: type.maxLength = 4; return type;
    case TypeId::flt4: type.maxLength = 4; return type;
    case TypeId::flt8: type.maxLength = 8; return type;
    case TypeId::int8: type.maxLength = 8; return type;
    case TypeId::guid:
    case TypeId::intN:
    case TypeId::bitN:
    case TypeId::floatN:
    case TypeId::dateTimeN:
        type.length = Length::Byte;
        // The byte gives the declared width, which typeName uses to pick, for example, int from an
        // intN of width 4.
        type.maxLength = in.u8();
        return type;
    case TypeId::decimalN:
    case TypeId::numericN:
        type.length = Length::Byte;
        type.maxLength = in.u8();
        type.precision = in.u8();
        type.scale = in.u8();
        return type;
    case TypeId::bigVarBinary:
    case TypeId::bigBinary:
        type.length = Length::Short;
        // A 2-byte max length of 0xFFFF marks a max type whose value comes in PLP chunks.
        type.maxLength = in.u16();
        return type;
    case TypeId::bigVarChar:
    case TypeId::bigChar:
    case TypeId::nVarChar:
    case TypeId::nChar:
        type.length = Length::Short;
        type.maxLength = in.u16();
        // The collation is not used: char text is later always decoded as code page 1251.
        in.skip(5); // collation
        return type;
    case TypeId::image:
        type.length = Length::Long;
        type.maxLength = in.u32();
        return type;
    case TypeId::text:
    case TypeId::nText:
        type.length = Length::Long;
        type.maxLength = in.u32();
        in.skip(5);
        return type;
    default:
        unreadable(type.id);
    }
}

QString sized(const char* name, std::uint32_t length)
{
    // For example, ("varchar", 50) gives "varchar(50)", and a length of 0xFFFF gives
    // "varchar(max)".
    return QStringLiteral("%1(%2)").arg(QLatin1StringView(name), length == plpMaxLength ? QStringLiteral("max")
                                                                                      : QString::number(length));
}

QString typeName(const TypeInfo& type)
{
    switch (type.id) {
    case TypeId::int1: case TypeId::int2: case TypeId::int4: case TypeId::int8: case TypeId::intN:
        // Fixed int ids got their widths in readTypeInfo, so they share intN's mapping: 1 tinyint,
        // 2 smallint, 4 int, anything else bigint.
        switch (type.maxLength) {
        case 1: return QStringLiteral("tinyint");
        case 2: return QStringLiteral("smallint");
        case 4: return QStringLiteral("int");
        default: return QStringLiteral("bigint");
        }
    case TypeId::bit: case TypeId::bitN: return QStringLiteral("bit");
    case TypeId::flt4: return QStringLiteral("real");
    case TypeId::flt8: return QStringLiteral("float");
    case TypeId::floatN: return type.maxLength == 4 ? QStringLiteral("real") : QStringLiteral("float");
    case TypeId::guid: return QStringLiteral("uniqueidentifier");
    case TypeId::dateTimeN: return type.maxLength == 4 ? QStringLiteral("smalldatetime") : QStringLiteral("datetime");
    case TypeId::decimalN: case TypeId::numericN:
        return QStringLiteral("%1(%2,%3)")
            .arg(type.id == TypeId::decimalN ? QStringLiteral("decimal") : QStringLiteral("numeric"))
            .arg(type.precision)
            .arg(type.scale);
    case TypeId::bigVarBinary: return sized("varbinary", type.maxLength);
    case TypeId::bigBinary: return sized("binary", type.maxLength);
    case TypeId::bigVarChar: return sized("varchar", type.maxLength);
    case TypeId::bigChar: return sized("char", type.maxLength);
    // The byte length is halved to characters, so 80 gives nvarchar(40). The 0xFFFF marker is kept
    // whole so sized() prints max.
    case TypeId::nVarChar: return sized("nvarchar", type.maxLength == plpMaxLength ? plpMaxLength : type.maxLength / 2);
    case TypeId::nChar: return sized("nchar", type.maxLength / 2);
    case TypeId::image: return QStringLiteral("image");
    case TypeId::text: return QStringLiteral("text");
    case TypeId::nText: return QStringLiteral("ntext");
    }
    // Every id that readTypeInfo accepts is handled above, so only the return path needs this.
    unreadable(type.id);
}

// The bytes of a value; nothing for NULL.
std::optional<QByteArray> readValueBytes(WireReader& in, const TypeInfo& type)
{
    switch (type.length) {
    case Length::Fixed:
        // Fixed-width values have no length prefix and so cannot be NULL.
        return in.bytes(type.maxLength);
    case Length::Byte: {
        const std::uint8_t length = in.u8();
        // A zero length marks NULL for the 1-byte-length types.
        if (length == 0)
            return std::nullopt;
        return in.bytes(length);
    }
    case Length::Short: {
        if (type.maxLength == plpMaxLength) {
            // The total length is read only to detect NULL. The chunks, each with a 4-byte length,
            // are joined until a zero-length chunk.
            if (in.u64() == plpNull)
                return std::nullopt;
            QByteArray whole;
            while (const std::uint32_t chunk = in.u32())
                whole += in.bytes(chunk);
            return whole;
        }
        const std::uint16_t length = in.u16();
        // For ordinary 2-byte lengths, 0xFFFF marks NULL.
        if (length == 0xFFFF)
            return std::nullopt;
        return in.bytes(length);
    }
    case Length::Long: {
        const std::uint32_t length = in.u32();
        if (length == 0xFFFFFFFF)
            return std::nullopt;
        return in.bytes(length);
    }
    }
    return std::nullopt;
}

std::uint64_t littleEndian(const QByteArray& bytes, qsizetype from, qsizetype count)
{
    std::uint64_t value = 0;
    // The bytes are read from the highest index down, so the bytes 34 12 give 0x1234.
    for (qsizetype i = from + count - 1; i >= from; --i)
        value = (value << 8) | std::uint8_t(bytes[i]);
    return value;
}

qint64 signedValue(const QByteArray& bytes)
{
    const int bits = int(bytes.size()) * 8;
    const std::uint64_t raw = littleEndian(bytes, 0, bytes.size());
    if (bits == 64)
        return qint64(raw);
    // XOR with the sign bit and then subtracting it sign-extends the value. For example, FE FF
    // gives raw 0xFFFE, then 0x7FFE - 0x8000 = -2. Eight bytes need no extension and are cast
    // directly.
    const std::uint64_t sign = std::uint64_t(1) << (bits - 1);
    return qint64(raw ^ sign) - qint64(sign);
}

QString decimalText(const QByteArray& bytes, int scale)
{
    unsigned __int128 magnitude = 0;
    // Byte 0 is the sign, and the remaining bytes are the little-endian magnitude, at most 16 of
    // them for the 128-bit integer.
    for (qsizetype i = bytes.size() - 1; i >= 1; --i)
        magnitude = (magnitude << 8) | std::uint8_t(bytes[i]);
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    if (digits.size() <= scale)
        digits = QString(scale - digits.size() + 1, u'0') + digits;
    if (scale > 0)
        digits.insert(digits.size() - scale, u'.');
    // A sign byte of 0 means negative.
    return bytes[0] == 0 ? u'-' + digits : digits;
}

QDateTime dateTimeValue(const QByteArray& bytes)
{
    const QDate epoch(1900, 1, 1);
    // Four bytes are smalldatetime: 2 bytes of days since 1900-01-01, then 2 bytes of minutes
    // after midnight.
    if (bytes.size() == 4)
        return QDateTime(epoch.addDays(littleEndian(bytes, 0, 2)), QTime(0, 0).addSecs(int(littleEndian(bytes, 2, 2)) * 60));
    // Otherwise the value is 4 bytes of signed days and 4 bytes of 1/300-second ticks.
    const auto days = qint32(std::uint32_t(littleEndian(bytes, 0, 4)));
    const auto ticks = qint64(littleEndian(bytes, 4, 4));
    // The ticks become milliseconds rounded to the nearest: 1 tick gives 11/3 = 3 ms, and 300
    // ticks give 3001/3 = 1000 ms.
    return QDateTime(epoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int((ticks * 10 + 1) / 3)));
}

Value valueOf(const TypeInfo& type, const QByteArray& bytes)
{
    switch (type.id) {
    case TypeId::int1:
        // tinyint is unsigned, so it is not sign-extended.
        return qint64(std::uint8_t(bytes[0]));
    case TypeId::int2: case TypeId::int4: case TypeId::int8:
        return signedValue(bytes);
    case TypeId::intN:
        // An intN of width 1 is tinyint and unsigned; the other widths are signed.
        return bytes.size() == 1 ? qint64(std::uint8_t(bytes[0])) : signedValue(bytes);
    case TypeId::bit: case TypeId::bitN:
        return bytes[0] != 0;
    case TypeId::flt4: case TypeId::flt8: case TypeId::floatN:
        // The width, not the type id, picks float or double.
        if (bytes.size() == 4)
            return double(std::bit_cast<float>(std::uint32_t(littleEndian(bytes, 0, 4))));
        return std::bit_cast<double>(littleEndian(bytes, 0, 8));
    case TypeId::guid: {
        // The first three groups are little-endian, and the last 8 bytes are taken in wire order.
        if (bytes.size() != 16)
            throw RequestError("a uniqueidentifier is not 16 bytes long");
        std::array<uchar, 8> tail{};
        std::copy(bytes.begin() + 8, bytes.end(), tail.begin());
        return QUuid(std::uint32_t(littleEndian(bytes, 0, 4)), std::uint16_t(littleEndian(bytes, 4, 2)),
                     std::uint16_t(littleEndian(bytes, 6, 2)), tail[0], tail[1], tail[2], tail[3], tail[4], tail[5],
                     tail[6], tail[7]);
    }
    case TypeId::decimalN: case TypeId::numericN:
        return decimalText(bytes, type.scale);
    case TypeId::dateTimeN:
        return dateTimeValue(bytes);
    case TypeId::nVarChar: case TypeId::nChar: case TypeId::nText:
        // The bytes are read as UTF-16 code units, and an odd trailing byte is dropped.
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    case TypeId::bigVarChar: case TypeId::bigChar: case TypeId::text:
        // Single-byte text is decoded as code page 1251, whatever collation was sent.
        return fromCodePage1251(bytes);
    default:
        // Binary types stay as their raw bytes.
        return bytes;
    }
}

Parameter readParameter(WireReader& in)
{
    Parameter parameter;
    // The name may be empty for an unnamed parameter; unpackExecuteSql fills those in later.
    parameter.name = in.bVarChar();
    in.u8(); // status: by reference, default value
    const TypeInfo type = readTypeInfo(in);
    parameter.type = typeName(type);
    // For a NULL value, parameter.value is left as it was constructed.
    if (const auto bytes = readValueBytes(in, type))
        parameter.value = valueOf(type, *bytes);
    return parameter;
}

QString textOf(const Parameter& parameter, const char* what)
{
    // A NULL or binary value is rejected, because only text types decode to QString.
    const auto* text = std::get_if<QString>(&parameter.value);
    if (!text)
        throw RequestError(std::string("sp_executesql's ") + what + " is not text");
    return *text;
}

// "@P1 BIGINT,@P2 NVARCHAR(5),@P3 DECIMAL(18,2)": the names in order.
QStringList declaredNames(const QString& declarations)
{
    // The example above yields @P1, @P2 and @P3. The comma inside DECIMAL(18,2) sits at depth 1
    // and is skipped.
    static const QRegularExpression name(QStringLiteral("(?:^|,)\\s*(@\\w+)"));
    QStringList names;
    int depth = 0;
    for (qsizetype at = 0; at < declarations.size(); ++at) {
        const QChar c = declarations[at];
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && (at == 0 || c == u',')) {
            const auto match = name.match(declarations, at);
            // A match must begin at this very character; capturedStart() rules out the regex
            // finding a later comma.
            if (match.hasMatch() && match.capturedStart() == at)
                names.append(match.captured(1));
        }
    }
    return names;
}

// sp_executesql takes the statement, the declarations and then the values, which FreeTDS leaves unnamed.
void unpackExecuteSql(ProcedureCall& call)
{
    // The statement is required, while the declarations and values are optional.
    if (call.parameters.size() < 1)
        throw RequestError("sp_executesql without a statement");
    call.text = textOf(call.parameters[0], "statement");
    QStringList names;
    if (call.parameters.size() >= 2)
        names = declaredNames(textOf(call.parameters[1], "parameter list"));
    // The values are the parameters after the first two. min() keeps the start in range when fewer
    // than two parameters were sent.
    std::vector<Parameter> values(call.parameters.begin() + std::min<std::ptrdiff_t>(2, std::ptrdiff_t(call.parameters.size())),
                                  call.parameters.end());
    // The counts must agree, so no declarations with no values is accepted.
    if (values.size() != std::size_t(names.size()))
        throw RequestError("sp_executesql's values do not match its declarations");
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Only unnamed values take a declared name; a value sent with a name keeps it.
        if (values[i].name.isEmpty())
            values[i].name = names[qsizetype(i)];
    }
    // The statement and declaration parameters are dropped, leaving only the values.
    call.parameters = std::move(values);
}

} // namespace

ProcedureCall parseProcedureCall(const QByteArray& payload)
{
    WireReader in = afterAllHeaders(payload);
    ProcedureCall call;
    const std::uint16_t nameLength = in.u16();
    // A name length of 0xFFFF means an id is sent instead; ids are 1-based, so 10 is
    // sp_executesql.
    if (nameLength == 0xFFFF) {
        const std::uint16_t id = in.u16();
        if (id < 1 || id > numberedProcedures.size())
            throw RequestError("an unknown procedure id");
        call.procedure = QLatin1StringView(numberedProcedures[id - 1]);
    } else {
        // Otherwise the length counts UTF-16 characters of the name.
        call.procedure = in.utf16(nameLength);
    }
    in.u16(); // option flags
    while (!in.atEnd()) {
        // A batch flag would start the next call where a parameter's name length stands.
        if (const std::uint8_t next = in.peek(); next == 0xFF || next == 0xFE)
            throw RequestError("the stand-in answers one procedure call per message");
        call.parameters.push_back(readParameter(in));
    }
    // The comparison ignores case, so a call named "SP_EXECUTESQL" is unpacked too.
    if (call.procedure.compare(QLatin1StringView(numberedProcedures[executeSqlId - 1]), Qt::CaseInsensitive) == 0)
        unpackExecuteSql(call);
    return call;
}

} // namespace tds
