#pragma once

#include "tds/Reply.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The server's reply tokens, appended to a message buffer.
namespace tds::tokens {

namespace DoneStatus {
constexpr std::uint16_t final = 0x00, more = 0x01, error = 0x02, count = 0x10, attention = 0x20;
}

namespace CurrentCommand {
constexpr std::uint16_t none = 0x00, select = 0xC1;
}

enum class EnvChange : std::uint8_t {
    Database = 1,
    Language = 2,
    PacketSize = 4,
    Collation = 7,
    BeginTransaction = 8,
    CommitTransaction = 9,
    RollbackTransaction = 10,
};
// DONE ends a statement of a batch, DONEINPROC one inside a procedure call, DONEPROC the call itself.
enum class DoneKind : std::uint8_t { Statement = 0xFD, Procedure = 0xFE, InProcedure = 0xFF };
enum class MessageKind : std::uint8_t { Error = 0xAA, Info = 0xAB };

void appendEnvChange(QByteArray& out, EnvChange type, const QString& newValue, const QString& oldValue);
void appendCollationChange(QByteArray& out);
void appendLoginAck(QByteArray& out);
void appendMessage(QByteArray& out, MessageKind kind, qint32 number, quint8 state, quint8 cls, const QString& text);
// ENVCHANGE of a transaction: the descriptors as B_VARBYTE, empty where there is none.
void appendTransactionChange(QByteArray& out, EnvChange type, const QByteArray& newValue, const QByteArray& oldValue);
void appendDone(QByteArray& out, std::uint16_t status, std::uint16_t currentCommand, std::uint64_t rowCount,
                DoneKind kind = DoneKind::Statement);
void appendReturnStatus(QByteArray& out, qint32 value);
// In browse mode the hidden and key flags of the columns are set.
void appendColumnMetadata(QByteArray& out, const std::vector<Column>& columns, bool browse);
// TABNAME and COLINFO: the tables the columns come from and each column's source. Nothing when no column
// has a source.
void appendBrowseInfo(QByteArray& out, const std::vector<Column>& columns);
// Throws ScriptError when a value does not fit its column; out may then hold part of the row.
void appendRow(QByteArray& out, const std::vector<Column>& columns, const Row& row, qint64 textSize);

} // namespace tds::tokens
