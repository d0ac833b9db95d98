#include "TColor.h"

#include "GuiApplication.h"

#include <QPalette>

#include <array>
#include <optional>

namespace graphics {

namespace {

constexpr std::uint32_t rgb(int red, int green, int blue)
{
    return std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16;
}

// The classic desktop scheme, by system colour index.
constexpr std::array<std::uint32_t, 31> classicColors{
    rgb(212, 208, 200), // scroll bar
    rgb(58, 110, 165),  // desktop background
    rgb(10, 36, 106),   // active caption
    rgb(128, 128, 128), // inactive caption
    rgb(212, 208, 200), // menu
    rgb(255, 255, 255), // window
    rgb(0, 0, 0),       // window frame
    rgb(0, 0, 0),       // menu text
    rgb(0, 0, 0),       // window text
    rgb(255, 255, 255), // caption text
    rgb(212, 208, 200), // active border
    rgb(212, 208, 200), // inactive border
    rgb(128, 128, 128), // application workspace
    rgb(10, 36, 106),   // highlight
    rgb(255, 255, 255), // highlighted text
    rgb(212, 208, 200), // button face
    rgb(128, 128, 128), // button shadow
    rgb(128, 128, 128), // grey text
    rgb(0, 0, 0),       // button text
    rgb(212, 208, 200), // inactive caption text
    rgb(255, 255, 255), // button highlight
    rgb(64, 64, 64),    // 3-D dark shadow
    rgb(212, 208, 200), // 3-D light
    rgb(0, 0, 0),       // tooltip text
    rgb(255, 255, 225), // tooltip background
    0,                  // (no colour at this index)
    rgb(0, 0, 128),     // hot-tracked item
    rgb(166, 202, 240), // gradient of the active caption
    rgb(192, 192, 192), // gradient of the inactive caption
    rgb(10, 36, 106),   // highlighted menu item
    rgb(212, 208, 200), // menu bar
};

// The palette role that shows what a system colour index stands for, where Qt has one.
std::optional<std::pair<QPalette::ColorGroup, QPalette::ColorRole>> paletteRole(int index)
{
    using R = QPalette::ColorRole;
    switch (index) {
    case COLOR_WINDOW: return std::pair{QPalette::Active, R::Base};
    case COLOR_WINDOWTEXT: return std::pair{QPalette::Active, R::Text};
    case COLOR_MENU:
    case COLOR_MENUBAR: return std::pair{QPalette::Active, R::Window};
    case COLOR_MENUTEXT: return std::pair{QPalette::Active, R::WindowText};
    case COLOR_HIGHLIGHT:
    case COLOR_MENUHILIGHT: return std::pair{QPalette::Active, R::Highlight};
    case COLOR_HIGHLIGHTTEXT: return std::pair{QPalette::Active, R::HighlightedText};
    case COLOR_BTNFACE:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER:
    case COLOR_SCROLLBAR: return std::pair{QPalette::Active, R::Button};
    case COLOR_BTNTEXT: return std::pair{QPalette::Active, R::ButtonText};
    case COLOR_BTNSHADOW: return std::pair{QPalette::Active, R::Dark};
    case COLOR_BTNHIGHLIGHT: return std::pair{QPalette::Active, R::Light};
    case COLOR_3DDKSHADOW: return std::pair{QPalette::Active, R::Shadow};
    case COLOR_3DLIGHT: return std::pair{QPalette::Active, R::Midlight};
    case COLOR_GRAYTEXT: return std::pair{QPalette::Disabled, R::Text};
    case COLOR_INFOTEXT: return std::pair{QPalette::Active, R::ToolTipText};
    case COLOR_INFOBK: return std::pair{QPalette::Active, R::ToolTipBase};
    case COLOR_HOTLIGHT: return std::pair{QPalette::Active, R::Link};
    default: return std::nullopt;
    }
}

} // namespace

std::uint32_t GetSysColor(int index)
{
    if (index < 0 || index >= int(classicColors.size()))
        return 0;
    if (guiApplicationRunning()) {
        if (const auto role = paletteRole(index))
            return std::uint32_t(fromQColor(QGuiApplication::palette().color(role->first, role->second)));
    }
    return classicColors[std::size_t(index)];
}

TColor ColorToRGB(TColor color)
{
    return color < 0 ? TColor(GetSysColor(color & 0xFF)) : color;
}

QColor toQColor(TColor color)
{
    const TColor plain = ColorToRGB(color);
    if (plain > 0xFFFFFF)
        return {};
    return QColor(plain & 0xFF, plain >> 8 & 0xFF, plain >> 16 & 0xFF);
}

TColor fromQColor(const QColor& color)
{
    return TColor(rgb(color.red(), color.green(), color.blue()));
}

} // namespace graphics
