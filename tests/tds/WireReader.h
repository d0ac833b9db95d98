#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace tds {

// A client request the stand-in cannot take: malformed, or using what it does not model.
struct RequestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a client message's little-endian fields in order; running past its end is a RequestError.
class WireReader {
public:
    explicit WireReader(const QByteArray& in, qsizetype at = 0) : in_(in), at_(at) {}

    bool atEnd() const { return at_ >= in_.size(); }

    std::uint8_t peek() const
    {
        if (atEnd())
            throw RequestError("the request ends early");
        return std::uint8_t(in_[at_]);
    }
    std::uint8_t u8() { return std::uint8_t(take(1)[0]); }
    std::uint16_t u16() { return std::uint16_t(unsignedValue(2)); }
    std::uint32_t u32() { return std::uint32_t(unsignedValue(4)); }
    std::uint64_t u64() { return unsignedValue(8); }
    QByteArray bytes(qsizetype count) { return QByteArray(take(count), count); }
    QString utf16(qsizetype characters)
    {
        const char* at = take(characters * 2);
        QString text(characters, Qt::Uninitialized);
        std::memcpy(text.data(), at, std::size_t(characters) * 2);
        return text;
    }
    // B_VARCHAR: a count of characters in one byte, then UTF-16LE.
    QString bVarChar() { return utf16(u8()); }
    // US_VARCHAR: a count of characters in two bytes, then UTF-16LE.
    QString usVarChar() { return utf16(u16()); }
    void skip(qsizetype count) { take(count); }

private:
    const char* take(qsizetype count)
    {
        if (count < 0 || count > in_.size() - at_)
            throw RequestError("the request ends early");
        const char* at = in_.constData() + at_;
        at_ += count;
        return at;
    }

    std::uint64_t unsignedValue(int size)
    {
        const char* at = take(size);
        std::uint64_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | std::uint8_t(at[i]);
        return value;
    }

    const QByteArray& in_;
    qsizetype at_;
};

// Past the ALL_HEADERS that starts SQL_BATCH, RPC and transaction manager messages (its first four bytes
// give its whole length).
inline WireReader afterAllHeaders(const QByteArray& payload)
{
    WireReader reader(payload);
    const std::uint32_t length = reader.u32();
    if (length < 4 || length > std::uint32_t(payload.size()))
        throw RequestError("the request's headers are malformed");
    return WireReader(payload, qsizetype(length));
}

} // namespace tds
