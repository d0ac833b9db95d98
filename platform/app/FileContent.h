#pragma once

#include <QByteArray>
#include <QString>

namespace app {

// The whole content of a file. A file that cannot be opened or read raises Exception
// "Cannot open file \"<full path>\". <the system's reason>", and nothing is returned.
QByteArray readWholeFile(const QString& fileName);

} // namespace app
