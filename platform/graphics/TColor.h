#pragma once

#include <QColor>
#include <cstdint>

namespace graphics {

// A colour as the classic desktop stores it: a plain colour is 0x00BBGGRR (red in the lowest byte); a value
// with the top bit set names a system colour by the index in its low byte, resolved when it is used.
using TColor = std::int32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// System colour indexes.
enum SystemColorIndex : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

constexpr TColor systemColor(int index)
{
    return TColor(0x80000000U | std::uint32_t(index));
}

inline constexpr TColor clWindow = systemColor(COLOR_WINDOW);
inline constexpr TColor clWindowText = systemColor(COLOR_WINDOWTEXT);
inline constexpr TColor clBtnFace = systemColor(COLOR_BTNFACE);

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clWhite = 0xFFFFFF;

// The plain colour (0x00BBGGRR) of a system colour index, as the desktop shows it now: from the running
// application's palette where it has a matching role, otherwise (and with no application at all) the
// classic default of that index. An unknown index gives 0.
std::uint32_t GetSysColor(int index);

// A system colour resolved to its plain colour; any other value unchanged.
TColor ColorToRGB(TColor color);

// The colour as Qt draws it; clNone and other values that are neither plain nor system colours give an
// invalid QColor.
QColor toQColor(TColor color);
// A plain colour for a QColor (its alpha is dropped).
TColor fromQColor(const QColor& color);

} // namespace graphics
