/*
 * Loads Qt's Russian translations from Qt's translations folder.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace app {

std::unique_ptr<QTranslator> installRussianQtTexts()
{
    auto translator = std::make_unique<QTranslator>();
    // It is installed only when it loads, but returned either way.
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace app
