#pragma once

#include <QString>

namespace settings {

// The integer conversion that stored numbers go through: optional leading blanks (spaces), an optional
// sign, then decimal digits, or hexadecimal digits after "$", "0x" or "0X". Nothing may follow the
// digits, not even blanks. The value with its sign must lie in the 32-bit signed range, hexadecimal as
// much as decimal: "$7FFFFFFF" and "-$80000000" are the extremes. Any other text fails with
// app::Exception "'<text>' is not a valid integer value".
int StrToInt(const QString& text);

} // namespace settings
