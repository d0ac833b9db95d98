#pragma once

#include <QString>

namespace app {

// The text the error box shows for an error message: a full stop is added when the message is not
// empty and its last character sorts above the full stop.
QString errorBoxText(const QString& message);

} // namespace app
