/*
 * Converts between UTF-16 and a single-byte code page. Bytes below 0x80 map to the same code, 0xC0
 * to 0xFF map to the run from U+0410, and 0x80 to 0xBF go through the 64-entry table. encode
 * reverses this with two range checks before a linear search of the table. Characters it cannot
 * map become '?'.
 */
#include "tds/CodePage1251.h"

#include <array>

namespace tds {

namespace {

// Unicode of bytes 0x80 to 0xBF; 0x98 is unassigned. Bytes 0xC0 to 0xFF are U+0410 to U+044F.
constexpr std::array<char16_t, 64> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C,
    0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A,
    0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9,
    0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char encode(char16_t c)
{
    if (c < 0x80)
        return char(c);
    // For example, U+0411 becomes 0xC0 + 1 = 0xC1.
    if (c >= 0x0410 && c <= 0x044F)
        return char(0xC0 + (c - 0x0410));
    for (std::size_t i = 0; i < upperHalf.size(); ++i) {
        // The 0xFFFD check stops U+FFFD from encoding as the table's unassigned byte, so it
        // becomes '?'.
        if (upperHalf[i] == c && c != 0xFFFD)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

void appendCodePage1251(QByteArray& out, QStringView text)
{
    const qsizetype at = out.size();
    // Writes one byte per UTF-16 unit into space reserved ahead, so a surrogate pair becomes two
    // '?' bytes.
    out.resize(at + text.size());
    char* into = out.data() + at;
    for (const QChar c : text)
        *into++ = encode(c.unicode());
}

QString fromCodePage1251(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* into = text.data();
    for (const char byte : bytes) {
        const auto b = std::uint8_t(byte);
        *into++ = QChar(b < 0x80 ? char16_t(b) : b >= 0xC0 ? char16_t(0x0410 + (b - 0xC0)) : upperHalf[b - 0x80]);
    }
    return text;
}

} // namespace tds
