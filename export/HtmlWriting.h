#pragma once

#include "graphics/TAlignment.h"
#include "graphics/TColor.h"
#include "graphics/TFont.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <array>

// The text rules of the HTML document. The file is UTF-8 and begins with its byte-order mark.

namespace gridexport {

// A colour as the six hexadecimal digits of an HTML colour, red first, without "#". A system colour is
// resolved to what the desktop shows now; clNone gives "000000"; a value of more than six digits gives
// the digits at the same positions of its longer form.
class HtmlColor {
public:
    explicit HtmlColor(graphics::TColor color);
    operator QByteArrayView() const { return QByteArrayView(digits_.data(), qsizetype(digits_.size())); }

private:
    std::array<char, 6> digits_;
};

// The UTF-8 form of a caption or data text, with "&", "<", ">" and the double quote as entities.
QByteArray HtmlEscape(QStringView text);
// The same escaped form written at w, which has room for MaxEscapedBytesPerUnit bytes per UTF-16 code unit of
// the text; returns its end.
constexpr qsizetype MaxEscapedBytesPerUnit = 6;
char* PutHtmlEscaped(char* w, QStringView text);

// The tags that show a font's styles around a text: bold, italic, underline, strike-out, closed in reverse.
struct FontTagPair {
    QByteArrayView opening;
    QByteArrayView closing;
};
FontTagPair FontTags(const graphics::TFont& font);

// "LEFT", "RIGHT" or "CENTER".
QByteArrayView AlignText(graphics::TAlignment alignment);

// Whether a row places its cells' contents as the browser does or at their top.
enum class RowAlign { Default, Top };

// The opening tag of a band, header, summary footer, group or row-footer row: its class and background
// colour, after VALIGN="TOP" for a row aligned at the top.
QByteArray RowOpening(QByteArrayView rowClass, graphics::TColor background, RowAlign align = RowAlign::Default);

// The one empty cell that spans the grouped columns at the start of the band, header and summary footer
// rows.
QByteArray GroupIndentCell(int groupedColumns);

} // namespace gridexport
