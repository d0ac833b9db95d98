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

enum class EnvChange : std::uint8_t { Database = 1, Language = 2, PacketSize = 4, Collation = 7 };
enum class MessageKind : std::uint8_t { Error = 0xAA, Info = 0xAB };

void appendEnvChange(QByteArray& out, EnvChange type, const QString& newValue, const QString& oldValue);
void appendCollationChange(QByteArray& out);
void appendLoginAck(QByteArray& out);
void appendMessage(QByteArray& out, MessageKind kind, qint32 number, quint8 state, quint8 cls, const QString& text);
void appendDone(QByteArray& out, std::uint16_t status, std::uint16_t currentCommand, std::uint64_t rowCount);
void appendColumnMetadata(QByteArray& out, const std::vector<Column>& columns);
// Throws ScriptError when a value does not fit its column; out may then hold part of the row.
void appendRow(QByteArray& out, const std::vector<Column>& columns, const Row& row, qint64 textSize);

} // namespace tds::tokens
