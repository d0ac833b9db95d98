/*
 * Pulls the packet size, user name, password and database out of a LOGIN7 payload. Each field is
 * located through an offset/length pair in the 94-byte fixed part. fieldBytes bounds-checks the
 * pair, and the bytes are read as UTF-16 code units. The password is unmasked first.
 */
#include "tds/Login7.h"

#include "tds/Wire.h"

namespace tds {

namespace {

// Offsets of the fixed part of LOGIN7.
constexpr qsizetype packetSizeAt = 8;
constexpr qsizetype userNameAt = 40, passwordAt = 44, databaseAt = 68;
constexpr qsizetype fixedPartSize = 94;

// The bytes of a variable field given by its offset/length pair (length in characters).
std::optional<QByteArray> fieldBytes(const QByteArray& payload, qsizetype pairAt)
{
    const qsizetype offset = wire::readU16(payload, pairAt);
    // The length counts UTF-16 characters and is doubled to get bytes. For example, offset 94 with
    // length 5 selects payload bytes 94 to 103.
    const qsizetype bytes = qsizetype(wire::readU16(payload, pairAt + 2)) * 2;
    // The offset counts from the start of the payload; a field running past the end makes the
    // whole login malformed.
    if (offset + bytes > payload.size())
        return std::nullopt;
    return payload.mid(offset, bytes);
}

QString fromUtf16(const QByteArray& bytes)
{
    // With an odd byte count the last byte is dropped by the halving.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

} // namespace

QString revealPassword(const QByteArray& hidden)
{
    QByteArray plain(hidden.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < hidden.size(); ++i) {
        // The masking is undone in reverse order: XOR first, then swap the nibbles. For example,
        // 0xB3 ^ 0xA5 = 0x16, which swaps to 0x61.
        const auto b = std::uint8_t(std::uint8_t(hidden[i]) ^ 0xA5);
        plain[i] = char(std::uint8_t((b << 4) | (b >> 4)));
    }
    return fromUtf16(plain);
}

std::optional<LoginRequest> parseLogin7(const QByteArray& payload)
{
    // The size check keeps every fixed-part read in range; the highest read is the database pair
    // at 68 to 71.
    if (payload.size() < fixedPartSize)
        return std::nullopt;
    const auto user = fieldBytes(payload, userNameAt);
    const auto password = fieldBytes(payload, passwordAt);
    const auto database = fieldBytes(payload, databaseAt);
    if (!user || !password || !database)
        return std::nullopt;
    LoginRequest request;
    // The client's requested size is passed through without checking its range.
    request.packetSize = wire::readU32(payload, packetSizeAt);
    request.userName = fromUtf16(*user);
    request.password = revealPassword(*password);
    request.database = fromUtf16(*database);
    return request;
}

} // namespace tds
