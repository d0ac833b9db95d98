#pragma once

#include "TColor.h"

#include <QFlags>
#include <QFont>
#include <QString>
#include <optional>

namespace graphics {

enum TFontStyle : unsigned {
    fsBold = 1U << 0,
    fsItalic = 1U << 1,
    fsUnderline = 1U << 2,
    fsStrikeOut = 1U << 3,
};
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// a * b / c rounded to the nearest integer, halves away from zero; c must not be 0.
int MulDiv(int a, int b, int c);

// The screen's logical pixels per inch: the primary screen's, 96 with no screen.
int screenPixelsPerInch();

// A font as the classic desktop describes it. Height in pixels: negative for the height of the characters
// (the usual case), positive for the height of the character cell. The size in points follows from the
// height and the pixels per inch, which are the screen's unless the font was given its own.
class TFont {
public:
    // "MS Sans Serif", height -11, window-text colour, no style: the classic dialog font.
    TFont() = default;

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    int Height() const { return height_; }
    void SetHeight(int height) { height_ = height; }
    int PixelsPerInch() const { return pixelsPerInch_.value_or(screenPixelsPerInch()); }
    void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
    // -Height * 72 / PixelsPerInch, rounded halves away from zero.
    int Size() const;
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style) { style_ = style; }

    // The font as Qt draws it: family, pixel size, bold, italic, underline, strike-out.
    QFont toQFont() const;

    friend bool operator==(const TFont&, const TFont&) = default;

private:
    QString name_ = QStringLiteral("MS Sans Serif");
    int height_ = -11;
    std::optional<int> pixelsPerInch_;
    TColor color_ = clWindowText;
    TFontStyles style_;
};

} // namespace graphics
