/*
 * Builds the server's reply tokens into a message buffer. Tokens that carry their own length are
 * written between beginSizedToken and endSizedToken, which leave a 16-bit placeholder and patch it
 * once the body is known. A result is written as COLMETADATA, then TABNAME and COLINFO in browse
 * mode, then one ROW per row, and the type and value bytes come from appendColumnType and
 * appendColumnValue. Errors in the script surface as ScriptError, thrown part way through, so out
 * may then hold a partial token.
 */
#include "tds/Tokens.h"

#include "tds/TypeEncoding.h"
#include "tds/Wire.h"

#include <algorithm>

namespace tds::tokens {

using namespace wire;

namespace {

namespace TokenId {
constexpr std::uint8_t columnMetadata = 0x81, row = 0xD1, loginAck = 0xAD, envChange = 0xE3, tableName = 0xA4,
                       columnInfo = 0xA5, returnStatus = 0x79;
}

constexpr char serverName[] = "KORVEL-STANDIN";

// Tokens that start with their own length: the length is patched in once the body is written.
qsizetype beginSizedToken(QByteArray& out, std::uint8_t token)
{
    // Writes the token byte and a zero length, then returns the offset where the body starts; the
    // caller must pass that offset to endSizedToken.
    putU8(out, token);
    putU16(out, 0);
    return out.size();
}

// Patches the placeholder just before the body, low byte first: a 10-byte body becomes 0x0A 0x00.
void endSizedToken(QByteArray& out, qsizetype bodyStart)
{
    const auto length = std::uint16_t(out.size() - bodyStart);
    out[bodyStart - 2] = char(length & 0xFF);
    out[bodyStart - 1] = char(length >> 8);
}

} // namespace

// The values go out as B_VARCHAR, so each carries its own one-byte length prefix.
void appendEnvChange(QByteArray& out, EnvChange type, const QString& newValue, const QString& oldValue)
{
    const qsizetype body = beginSizedToken(out, TokenId::envChange);
    putU8(out, std::uint8_t(type));
    putBVarChar(out, newValue);
    putBVarChar(out, oldValue);
    endSizedToken(out, body);
}

// The new value is the collation as five bytes with a one-byte length; the trailing zero is an
// empty old value.
void appendCollationChange(QByteArray& out)
{
    const qsizetype body = beginSizedToken(out, TokenId::envChange);
    putU8(out, std::uint8_t(EnvChange::Collation));
    putU8(out, 5);
    appendCollation(out);
    putU8(out, 0);
    endSizedToken(out, body);
}

// The body is an interface byte, four TDS version bytes, the program name and four program version
// bytes.
void appendLoginAck(QByteArray& out)
{
    const qsizetype body = beginSizedToken(out, TokenId::loginAck);
    constexpr std::uint8_t sqlInterface = 1;
    putU8(out, sqlInterface);
    const char tdsVersion[4] = {0x74, 0x00, 0x00, 0x04};
    out.append(tdsVersion, 4);
    putBVarChar(out, QStringLiteral("Microsoft SQL Server"));
    const char programVersion[4] = {16, 0, 0x0F, char(0xA0)};
    out.append(programVersion, 4);
    endSizedToken(out, body);
}

// The token byte is the MessageKind itself, so errors and info messages share this layout.
void appendMessage(QByteArray& out, MessageKind kind, qint32 number, quint8 state, quint8 cls, const QString& text)
{
    const qsizetype body = beginSizedToken(out, std::uint8_t(kind));
    putU32(out, std::uint32_t(number));
    putU8(out, state);
    putU8(out, cls);
    // Text is cut to 4000 characters before it is written.
    putUsVarChar(out, text.left(4000));
    putBVarChar(out, QString::fromLatin1(serverName));
    putBVarChar(out, QString());
    // After the server name come an empty procedure name and the line number 1.
    putU32(out, 1);
    endSizedToken(out, body);
}

// Unlike appendEnvChange, the values are raw bytes with a one-byte length, so an empty QByteArray
// writes a single zero.
void appendTransactionChange(QByteArray& out, EnvChange type, const QByteArray& newValue, const QByteArray& oldValue)
{
    const qsizetype body = beginSizedToken(out, TokenId::envChange);
    putU8(out, std::uint8_t(type));
    for (const QByteArray* value : {&newValue, &oldValue}) {
        putU8(out, std::uint8_t(value->size()));
        out.append(*value);
    }
    endSizedToken(out, body);
}

// DONE, DONEPROC and DONEINPROC have a fixed size, so there is no length to patch; the row count
// is 64-bit.
void appendDone(QByteArray& out, std::uint16_t status, std::uint16_t currentCommand, std::uint64_t rowCount, DoneKind kind)
{
    putU8(out, std::uint8_t(kind));
    putU16(out, status);
    putU16(out, currentCommand);
    putU64(out, rowCount);
}

void appendReturnStatus(QByteArray& out, qint32 value)
{
    putU8(out, TokenId::returnStatus);
    putU32(out, std::uint32_t(value));
}

// Each column is written as a zero user type, its flags, its TYPE_INFO and its name.
void appendColumnMetadata(QByteArray& out, const std::vector<Column>& columns, bool browse)
{
    constexpr std::uint16_t nullableFlag = 0x0001, hiddenFlag = 0x2000, keyFlag = 0x4000;
    putU8(out, TokenId::columnMetadata);
    putU16(out, std::uint16_t(columns.size()));
    for (const Column& column : columns) {
        // Every column is declared nullable, which is why each value encoder can send NULL.
        std::uint16_t flags = nullableFlag;
        if (browse && column.hidden)
            flags |= hiddenFlag;
        if (browse && column.source && column.source->key)
            flags |= keyFlag;
        putU32(out, 0);
        putU16(out, flags);
        appendColumnType(out, column);
        putBVarChar(out, column.name);
    }
}

// The distinct source tables are collected in the order they first appear, so each column can
// refer to its table by position.
void appendBrowseInfo(QByteArray& out, const std::vector<Column>& columns)
{
    std::vector<QStringList> tables;
    for (const Column& column : columns) {
        if (column.source && std::find(tables.begin(), tables.end(), column.source->table) == tables.end())
            tables.push_back(column.source->table);
    }
    if (tables.empty())
        return;

    // TABNAME lists each table as a count of name parts and then each part.
    qsizetype body = beginSizedToken(out, TokenId::tableName);
    for (const QStringList& table : tables) {
        // A table name needs one to four parts; the throw comes after TABNAME's header has been
        // written.
        if (table.isEmpty() || table.size() > 4)
            throw ScriptError("a column source's table has " + std::to_string(table.size()) + " name parts");
        putU8(out, std::uint8_t(table.size()));
        for (const QString& part : table)
            putUsVarChar(out, part);
    }
    endSizedToken(out, body);

    constexpr std::uint8_t expression = 0x04, key = 0x08, hidden = 0x10, differentName = 0x20;
    body = beginSizedToken(out, TokenId::columnInfo);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        putU8(out, std::uint8_t(i + 1));
        // A column with no source is reported as an expression of table 0.
        if (!column.source) {
            putU8(out, 0);
            putU8(out, expression);
            continue;
        }
        const ColumnSource& source = *column.source;
        // The table number is the 1-based position in tables: for columns from people, people and
        // orders, the third column gets 2.
        putU8(out, std::uint8_t(std::find(tables.begin(), tables.end(), source.table) - tables.begin() + 1));
        // The source's name is sent only when it is given and differs from the result column's
        // name.
        const bool renamed = !source.column.isEmpty() && source.column != column.name;
        putU8(out, std::uint8_t((source.key ? key : 0) | (column.hidden ? hidden : 0) | (renamed ? differentName : 0)));
        if (renamed)
            putBVarChar(out, source.column);
    }
    endSizedToken(out, body);
}

void appendRow(QByteArray& out, const std::vector<Column>& columns, const Row& row, qint64 textSize)
{
    // The count is checked before any byte is written, so a mismatch leaves out unchanged.
    if (row.size() != columns.size())
        throw ScriptError("a row has " + std::to_string(row.size()) + " values for " + std::to_string(columns.size()) + " columns");
    putU8(out, TokenId::row);
    for (std::size_t i = 0; i < columns.size(); ++i)
        appendColumnValue(out, columns[i], row[i], textSize);
}

} // namespace tds::tokens
