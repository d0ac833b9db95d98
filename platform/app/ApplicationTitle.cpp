/*
 * Derives a display title from an executable path by dropping the folder and the last extension,
 * then lowering all but the first letter.
 */
#include "ApplicationTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace app {

QString titleFromExecutablePath(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 is not an extension, so ".tool" stays whole; "/opt/MyApp.bin" gives
    // "Myapp".
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    if (base.isEmpty())
        return base;
    return base.left(1) + base.mid(1).toLower();
}

QString applicationTitle()
{
    return titleFromExecutablePath(QCoreApplication::applicationFilePath());
}

} // namespace app
