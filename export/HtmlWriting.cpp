#include "HtmlWriting.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace graphics;

namespace gridexport {

HtmlColor::HtmlColor(TColor color)
{
    if (color == clNone) {
        digits_.fill('0');
        return;
    }
    // The value in upper-case hexadecimal with at least six digits (blue first for a plain colour); the
    // result takes its fifth and sixth digits, then the third and fourth, then the first and second.
    static constexpr char hex[] = "0123456789ABCDEF";
    std::uint32_t value = std::uint32_t(ColorToRGB(color));
    int length = 0;
    char backwards[8];
    do {
        backwards[length++] = hex[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (length < 6)
        backwards[length++] = '0';
    const auto digit = [&](int position) { return backwards[length - position]; };
    digits_ = {digit(5), digit(6), digit(3), digit(4), digit(1), digit(2)};
}

QByteArray HtmlEscape(QStringView text)
{
    QByteArray escaped(text.size() * MaxEscapedBytesPerUnit, Qt::Uninitialized);
    escaped.resize(PutHtmlEscaped(escaped.data(), text) - escaped.constData());
    return escaped;
}

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

template <std::size_t N>
char* put(char* w, const char (&text)[N])
{
    std::memcpy(w, text, N - 1);
    return w + N - 1;
}

// The ASCII characters written as entities, as bits of a mask: '"', '&', '<' and '>'.
constexpr std::uint64_t EntityCharacters = 1ULL << '"' | 1ULL << '&' | 1ULL << '<' | 1ULL << '>';

char* putAscii(char* w, char16_t c)
{
    if (c >= 64 || !((EntityCharacters >> c) & 1)) {
        *w = char(c);
        return w + 1;
    }
    switch (c) {
    case u'&': return put(w, "&amp;");
    case u'<': return put(w, "&lt;");
    case u'>': return put(w, "&gt;");
    default: return put(w, "&quot;");
    }
}

} // namespace

// One pass over the UTF-16 text: ASCII is copied or replaced by its entity, other characters are encoded. A
// run of non-ASCII holding a lone surrogate is written again by the text's own UTF-8 conversion, so that it
// comes out exactly as there.
char* PutHtmlEscaped(char* w, QStringView text)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    // Where the current run of non-ASCII starts, in the text and in what is written.
    const char16_t* runStart = p;
    char* runStartWritten = w;
    while (p != end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            w = putAscii(w, c);
            runStart = p;
            runStartWritten = w;
        } else if (c < 0x800) {
            w[0] = char(0xC0 | (c >> 6));
            w[1] = char(0x80 | (c & 0x3F));
            w += 2;
        } else if (!isHighSurrogate(c) && !isLowSurrogate(c)) {
            w[0] = char(0xE0 | (c >> 12));
            w[1] = char(0x80 | ((c >> 6) & 0x3F));
            w[2] = char(0x80 | (c & 0x3F));
            w += 3;
        } else if (isHighSurrogate(c) && p != end && isLowSurrogate(*p)) {
            const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
            w[0] = char(0xF0 | (u >> 18));
            w[1] = char(0x80 | ((u >> 12) & 0x3F));
            w[2] = char(0x80 | ((u >> 6) & 0x3F));
            w[3] = char(0x80 | (u & 0x3F));
            w += 4;
        } else {
            while (p != end && *p >= 0x80)
                ++p;
            const QByteArray encoded = QStringView(runStart, p - runStart).toUtf8();
            w = std::copy(encoded.cbegin(), encoded.cend(), runStartWritten);
        }
    }
    return w;
}

namespace {

// Every combination of the four styles, indexed by the style set's bits (bold 1, italic 2, underline 4,
// strike-out 8).
constexpr FontTagPair fontTagTable[16] = {
    {"", ""},
    {"<B>", "</B>"},
    {"<I>", "</I>"},
    {"<B><I>", "</I></B>"},
    {"<U>", "</U>"},
    {"<B><U>", "</U></B>"},
    {"<I><U>", "</U></I>"},
    {"<B><I><U>", "</U></I></B>"},
    {"<STRIKE>", "</STRIKE>"},
    {"<B><STRIKE>", "</STRIKE></B>"},
    {"<I><STRIKE>", "</STRIKE></I>"},
    {"<B><I><STRIKE>", "</STRIKE></I></B>"},
    {"<U><STRIKE>", "</STRIKE></U>"},
    {"<B><U><STRIKE>", "</STRIKE></U></B>"},
    {"<I><U><STRIKE>", "</STRIKE></U></I>"},
    {"<B><I><U><STRIKE>", "</STRIKE></U></I></B>"},
};

static_assert(fsBold == 1 && fsItalic == 2 && fsUnderline == 4 && fsStrikeOut == 8);

} // namespace

FontTagPair FontTags(const TFont& font)
{
    return fontTagTable[font.Style().toInt() & 0xF];
}

QByteArrayView AlignText(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return "RIGHT";
    case taCenter: return "CENTER";
    case taLeftJustify: break;
    }
    return "LEFT";
}

QByteArray RowOpening(QByteArrayView rowClass, TColor background, RowAlign align)
{
    QByteArray opening(align == RowAlign::Top ? "<TR VALIGN=\"TOP\" class=\"" : "<TR class=\"");
    opening.append(rowClass).append("\" BGCOLOR=#").append(HtmlColor(background)).append(">");
    return opening;
}

QByteArray GroupIndentCell(int groupedColumns)
{
    QByteArray cell("<TD NOWRAP WIDTH=10 COLSPAN=");
    cell.append(QByteArray::number(groupedColumns)).append("></TD>");
    return cell;
}

} // namespace gridexport
