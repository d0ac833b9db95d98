#pragma once

#include <QString>

namespace app {

// A dialog filter written as pairs "description|pattern" (patterns separated by ';'), in the file
// dialog's own form: "description (pattern ...)" entries joined by ";;". The pattern "*.*" lists every
// file, as it does on Windows, also names without a dot.
QString qtNameFilters(const QString& filter);

} // namespace app
