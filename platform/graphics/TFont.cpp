/*
 * Converts a font's pixel height to points and to a QFont, with MulDiv doing the rounded integer
 * scaling and screenPixelsPerInch giving the resolution that TFont falls back on.
 */
#include "TFont.h"

#include "GuiApplication.h"

#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace graphics {

int MulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    // Adding |c| before dividing by 2|c| rounds halves up in magnitude, and the sign is set
    // afterwards from the two signs. The long long product keeps a * b from overflowing. Example:
    // MulDiv(11, 72, 96) gives (1584 + 96) / 192 = 8, and MulDiv(3, 1, 2) gives (6 + 2) / 4 = 2.
    const long long magnitude = (2 * std::llabs(product) + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    return int((product < 0) != (c < 0) ? -magnitude : magnitude);
}

int screenPixelsPerInch()
{
    const QScreen* screen = guiApplicationRunning() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? int(std::lround(screen->logicalDotsPerInch())) : 96;
}

int TFont::Size() const
{
    // Height -11 at 96 ppi gives 792 / 96 = 8.25, so 8 points; at 120 ppi it gives 6.6, so 7.
    return MulDiv(-height_, 72, PixelsPerInch());
}

// A cell height holds the characters and the space above them; the characters take about four fifths.
QFont TFont::toQFont() const
{
    QFont font(name_);
    // A positive cell height of 15 gives MulDiv(15, 4, 5) = 12 pixels of characters.
    const int characterHeight = height_ < 0 ? -height_ : MulDiv(height_, 4, 5);
    font.setPixelSize(std::max(characterHeight, 1));
    font.setBold(style_.testFlag(fsBold));
    font.setItalic(style_.testFlag(fsItalic));
    font.setUnderline(style_.testFlag(fsUnderline));
    font.setStrikeOut(style_.testFlag(fsStrikeOut));
    return font;
}

} // namespace graphics
