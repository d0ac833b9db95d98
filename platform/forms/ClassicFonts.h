#pragma once

namespace forms {

// The forms name the classic Windows dialog font; map it to a metric-compatible family that is
// installed here, so that captions fit the designed button widths.
void useClassicFontSubstitutes();

} // namespace forms
