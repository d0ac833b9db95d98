#pragma once

#include <QString>

// The text with every leading and trailing character of code 32 or less removed: blanks, tabs, line
// breaks and the other control characters. Letters beyond ASCII, Cyrillic among them, always stay.
QString trimmedStatement(const QString& text);
