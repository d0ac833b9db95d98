#include "Guard.h"

#include "Exception.h"
#include "Prompts.h"

#include <cstdio>

namespace app {

void guard(const std::function<void()>& handler) noexcept
{
    try {
        try {
            handler();
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            showErrorBox(messageOf(e));
        } catch (...) {
            showErrorBox(QStringLiteral("Unknown error"));
        }
    } catch (...) {
        // The error box itself failed; there is nobody left to tell but the terminal.
        std::fputs("korvel-qa: an error could not be shown\n", stderr);
    }
}

} // namespace app
