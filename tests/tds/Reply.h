#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QString>
#include <QUuid>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <variant>
#include <vector>

// What the stand-in server answers to one SQL batch: an ordered list of items, sent as one reply.
//
//   tds::Reply reply{
//       tds::Info{.number = 0, .text = u"Готово"_s},
//       tds::ResultSet{{{u"id"_s, tds::ColumnType::Int}, {u"Имя"_s, tds::ColumnType::NVarChar, 40}},
//                      {{qint64(1), u"Анна"_s}, {qint64(2), tds::Null{}}}},
//       tds::RowCount{3},
//   };
//   reply.delay = std::chrono::seconds(20);   // the client times out first and sends ATTENTION
//   reply.dropLinkAfterRows = 1;               // or: the socket closes after the first row
namespace tds {

enum class ColumnType {
    Int,
    BigInt,
    Decimal,          // precision and scale from the column
    Float,            // float(53)
    Bit,
    DateTime,         // the 1/300 second datetime
    Money,
    UniqueIdentifier,
    VarChar,          // length = characters; single-byte text in the server's code page (1251)
    NVarChar,         // length = characters
    Text,
    NText,
    Image,
    VarBinary,        // length = bytes
    VarCharMax,
    NVarCharMax,
    VarBinaryMax,
};

// Where a column's values come from, which the server tells only in browse mode (after SET NO_BROWSETABLE ON):
// the table's name as its parts, catalog first ({u"Склад"_s, u"dbo"_s, u"people"_s}, or just the table),
// the table's column when the result names it otherwise, and whether it is part of the table's key.
// A column without a source is an expression.
struct ColumnSource {
    QStringList table;
    QString column = {};
    bool key = false;
};

struct Column {
    Column() = default;
    Column(QString columnName, ColumnType columnType, int columnLength = 0, int columnPrecision = 18, int columnScale = 0)
        : name(std::move(columnName)), type(columnType), length(columnLength), precision(columnPrecision),
          scale(columnScale)
    {
    }

    QString name;
    ColumnType type = ColumnType::Int;
    int length = 0;     // VarChar, NVarChar, VarBinary only
    int precision = 18; // Decimal only
    int scale = 0;      // Decimal only
    std::optional<ColumnSource> source = {};
    // A key column the server appends in browse mode when the statement did not ask for it; sent only then.
    // Hidden columns come after all the others, where the server puts them.
    bool hidden = false;
};

using Null = std::monostate;

// Which alternatives each column type takes:
//   Int, BigInt: qint64            Float: double or qint64           Bit: bool or qint64 (0/1)
//   Decimal, Money: QString ("-12.50"), qint64 or double              DateTime: QDateTime (its wall-clock time)
//   UniqueIdentifier: QUuid         character types: QString          binary types: QByteArray
// Null fits every column. A value that does not fit its column answers the batch with error 50000.
using Value = std::variant<Null, bool, qint64, double, QString, QByteArray, QDateTime, QUuid>;
using Row = std::vector<Value>;

struct ResultSet {
    ResultSet() = default;
    ResultSet(std::vector<Column> resultColumns, std::vector<Row> resultRows = {})
        : columns(std::move(resultColumns)), rows(std::move(resultRows))
    {
    }

    std::vector<Column> columns;
    std::vector<Row> rows;
};

// A result whose rows are made while they are sent, for results too large to hold.
// fillRow gets the row index and a row already sized to the columns; it overwrites every value.
struct GeneratedResultSet {
    std::vector<Column> columns;
    std::uint64_t rowCount = 0;
    std::function<void(std::uint64_t index, Row& row)> fillRow;
};

// DONE with a valid row count, as an update or insert ends.
struct RowCount {
    std::uint64_t count = 0;
};

// DONE without a row count, as "create table" or "set" ends.
struct DoneWithoutCount {};

// ERROR token followed by its statement's DONE (with the error flag).
struct ServerError {
    qint32 number = 50000;
    quint8 state = 1;
    quint8 cls = 16;
    QString text;
};

// INFO token: PRINT is number 0. It belongs to the item after it, or to the reply's closing DONE.
struct Info {
    qint32 number = 0;
    QString text;
    quint8 state = 1;
    quint8 cls = 0;
};

using ReplyItem = std::variant<ResultSet, GeneratedResultSet, RowCount, DoneWithoutCount, ServerError, Info>;

struct Reply {
    Reply() = default;
    Reply(std::initializer_list<ReplyItem> replyItems) : items(replyItems) {}

    std::vector<ReplyItem> items;
    // Wait this long before answering; an ATTENTION meanwhile ends the wait and cancels the reply.
    std::chrono::milliseconds delay{0};
    // Close the socket once this many rows (counted over the whole reply) have been sent.
    std::optional<std::uint64_t> dropLinkAfterRows;
};

} // namespace tds
