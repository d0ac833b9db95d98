#pragma once

#include <Qt>

namespace graphics {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// The horizontal part of a Qt alignment; anything but right or centre counts as left.
TAlignment fromQtAlignment(Qt::Alignment alignment);
Qt::Alignment toQtAlignment(TAlignment alignment);

} // namespace graphics
