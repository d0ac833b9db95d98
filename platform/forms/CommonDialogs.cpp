/*
 * Runs the open-file and font dialogs through the application's prompts and stores the result only
 * when a choice was made.
 */
#include "CommonDialogs.h"

#include "app/Prompts.h"

namespace forms {

bool TOpenDialog::Execute(QWidget* parent)
{
    // The present name is offered as the starting point; a cancelled dialog leaves it unchanged.
    const std::optional<QString> chosen = app::prompts().openFileName(parent, filter_, fileName_);
    if (!chosen)
        return false;
    fileName_ = *chosen;
    return true;
}

bool TFontDialog::Execute(QWidget* parent)
{
    const std::optional<QFont> chosen = app::prompts().chooseFont(parent, font_);
    if (!chosen)
        return false;
    font_ = *chosen;
    return true;
}

} // namespace forms
