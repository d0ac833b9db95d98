#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace tds {

struct LoginRequest {
    std::uint32_t packetSize = 0;
    QString userName;
    QString password;
    QString database;
};

// The fields of a LOGIN7 message that the server uses; nothing when the message is malformed.
std::optional<LoginRequest> parseLogin7(const QByteArray& payload);

// LOGIN7 hides the password bytes: each has its nibbles swapped and is then XORed with 0xA5.
QString revealPassword(const QByteArray& hidden);

} // namespace tds
