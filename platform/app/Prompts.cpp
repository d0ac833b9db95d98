/*
 * Routes every prompt through either an installed replacement or a lazily created QtPrompts. The
 * error and message helpers build their requests with the application title as caption.
 */
#include "Prompts.h"

#include "ApplicationTitle.h"
#include "ErrorText.h"
#include "QtPrompts.h"

namespace app {

namespace {

Prompts* installed = nullptr;

} // namespace

Prompts& prompts()
{
    static QtPrompts qtPrompts;
    // A replacement, while installed, takes precedence over the Qt prompts, which are created on
    // the first call.
    return installed ? *installed : qtPrompts;
}

Prompts* installPrompts(Prompts* replacement)
{
    Prompts* previous = installed;
    installed = replacement;
    return previous;
}

void showErrorBox(const QString& message)
{
    prompts().messageBox({applicationTitle(), errorBoxText(message), MessageIcon::Stop, MessageButtons::Ok});
}

void showMessage(const QString& text)
{
    prompts().messageBox({applicationTitle(), text, MessageIcon::None, MessageButtons::Ok});
}

} // namespace app
