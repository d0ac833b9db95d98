#pragma once

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstdint>

// Little-endian building blocks of the TDS wire format (network byte order only in packet headers).
namespace tds::wire {

static_assert(std::endian::native == std::endian::little, "UTF-16 text is copied as it lies in memory");

inline void putU8(QByteArray& out, std::uint8_t v) { out.append(char(v)); }

inline void putU16(QByteArray& out, std::uint16_t v)
{
    const char bytes[2] = {char(v & 0xFF), char(v >> 8)};
    out.append(bytes, 2);
}

inline void putU32(QByteArray& out, std::uint32_t v)
{
    const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    out.append(bytes, 4);
}

inline void putU64(QByteArray& out, std::uint64_t v)
{
    putU32(out, std::uint32_t(v & 0xFFFFFFFFu));
    putU32(out, std::uint32_t(v >> 32));
}

inline void putUtf16(QByteArray& out, const QString& text)
{
    out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// B_VARCHAR: character count in one byte, then UTF-16LE.
inline void putBVarChar(QByteArray& out, const QString& text)
{
    const QString cut = text.left(255);
    putU8(out, std::uint8_t(cut.size()));
    putUtf16(out, cut);
}

// US_VARCHAR: character count in two bytes, then UTF-16LE.
inline void putUsVarChar(QByteArray& out, const QString& text)
{
    const QString cut = text.left(65535);
    putU16(out, std::uint16_t(cut.size()));
    putUtf16(out, cut);
}

inline std::uint16_t readU16(const QByteArray& in, qsizetype at)
{
    return std::uint16_t(std::uint8_t(in[at]) | (std::uint8_t(in[at + 1]) << 8));
}

inline std::uint32_t readU32(const QByteArray& in, qsizetype at)
{
    return std::uint32_t(readU16(in, at)) | (std::uint32_t(readU16(in, at + 2)) << 16);
}

} // namespace tds::wire
