#pragma once

#include <QTranslator>
#include <memory>

namespace app {

// Puts Qt's own texts (the file, font and message dialogs, the standard buttons) into Russian, like the rest
// of the interface, whatever the user's locale. They stay Russian while the returned translator lives; when
// Qt's Russian translations are not installed on the system, they stay English.
std::unique_ptr<QTranslator> installRussianQtTexts();

} // namespace app
