/*
 * Converts between Qt's horizontal alignment flags and TAlignment.
 */
#include "TAlignment.h"

namespace graphics {

TAlignment fromQtAlignment(Qt::Alignment alignment)
{
    // Right is tested first, so flags holding both right and centre give right.
    if (alignment & Qt::AlignRight)
        return taRightJustify;
    if (alignment & Qt::AlignHCenter)
        return taCenter;
    return taLeftJustify;
}

Qt::Alignment toQtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    case taLeftJustify: break;
    }
    // taLeftJustify and any value outside the enum give AlignLeft.
    return Qt::AlignLeft;
}

} // namespace graphics
