#include "HtmlWriting.h"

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
    std::string escaped;
    AppendHtmlEscaped(escaped, text);
    return QByteArray(escaped.data(), qsizetype(escaped.size()));
}

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// The UTF-8 form of a run of non-ASCII code units at w; returns the end, or nullptr when the run holds a
// surrogate without its partner.
char* putUtf8(char* w, const char16_t* p, const char16_t* end)
{
    while (p != end) {
        const char16_t c = *p++;
        if (c < 0x800) {
            *w++ = char(0xC0 | (c >> 6));
            *w++ = char(0x80 | (c & 0x3F));
        } else if (isHighSurrogate(c) && p != end && isLowSurrogate(*p)) {
            const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
            *w++ = char(0xF0 | (u >> 18));
            *w++ = char(0x80 | ((u >> 12) & 0x3F));
            *w++ = char(0x80 | ((u >> 6) & 0x3F));
            *w++ = char(0x80 | (u & 0x3F));
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            return nullptr;
        } else {
            *w++ = char(0xE0 | (c >> 12));
            *w++ = char(0x80 | ((c >> 6) & 0x3F));
            *w++ = char(0x80 | (c & 0x3F));
        }
    }
    return w;
}

} // namespace

// One pass over the UTF-16 text into room for its longest form: ASCII is copied or replaced by its entity,
// other characters are encoded. A run of non-ASCII holding a lone surrogate is left to the text's own UTF-8
// conversion, so that it comes out exactly as there.
void AppendHtmlEscaped(std::string& out, QStringView text)
{
    const std::size_t start = out.size();
    out.resize(start + std::size_t(text.size()) * 6);
    char* w = out.data() + start;
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    const auto put = [&w](const char* bytes, std::size_t length) {
        std::memcpy(w, bytes, length);
        w += length;
    };
    while (p != end) {
        const char16_t c = *p;
        if (c >= 0x80) {
            const char16_t* runEnd = p;
            while (runEnd != end && *runEnd >= 0x80)
                ++runEnd;
            if (char* const encodedEnd = putUtf8(w, p, runEnd)) {
                w = encodedEnd;
            } else {
                const QByteArray encoded = QStringView(p, runEnd - p).toUtf8();
                put(encoded.constData(), std::size_t(encoded.size()));
            }
            p = runEnd;
            continue;
        }
        switch (c) {
        case u'&': put("&amp;", 5); break;
        case u'<': put("&lt;", 4); break;
        case u'>': put("&gt;", 4); break;
        case u'"': put("&quot;", 6); break;
        default: *w++ = char(c);
        }
        ++p;
    }
    out.resize(std::size_t(w - out.data()));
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
