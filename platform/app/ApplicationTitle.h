#pragma once

#include <QString>

namespace app {

// Title used as the caption of every message box: the executable's file name without folder and
// extension, in lower case after its first letter.
QString titleFromExecutablePath(const QString& path);

// The running program's title (from QCoreApplication's executable path).
QString applicationTitle();

} // namespace app
