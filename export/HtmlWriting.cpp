#include "HtmlWriting.h"

#include <cstdint>

using namespace graphics;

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
    QByteArray bytes = text.toUtf8();
    qsizetype specials = 0;
    for (const char c : bytes) {
        if (c == '&' || c == '<' || c == '>' || c == '"')
            ++specials;
    }
    if (specials == 0)
        return bytes;

    QByteArray escaped;
    escaped.reserve(bytes.size() + specials * 5);
    for (const char c : bytes) {
        switch (c) {
        case '&': escaped.append("&amp;"); break;
        case '<': escaped.append("&lt;"); break;
        case '>': escaped.append("&gt;"); break;
        case '"': escaped.append("&quot;"); break;
        default: escaped.append(c);
        }
    }
    return escaped;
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

QByteArray GroupIndentCell(int groupedColumns)
{
    QByteArray cell("<TD NOWRAP WIDTH=10 COLSPAN=");
    cell.append(QByteArray::number(groupedColumns)).append("></TD>");
    return cell;
}
