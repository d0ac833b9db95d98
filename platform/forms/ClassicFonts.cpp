/*
 * Registers substitutes for "MS Sans Serif", so that Qt draws that family with the first of them
 * installed.
 */
#include "ClassicFonts.h"

#include <QFont>
#include <QStringList>

namespace forms {

void useClassicFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
}

} // namespace forms
