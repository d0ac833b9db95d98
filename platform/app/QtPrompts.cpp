/*
 * Puts the prompt interface onto real Qt dialogs. Each one is built, run modally and then turned
 * into the interface's result.
 */
#include "QtPrompts.h"

#include "FileDialogs.h"
#include "MessageBoxes.h"

#include <QDialog>
#include <QFontDialog>

namespace app {

namespace {

std::optional<QString> chosenName(QFileDialog& dialog)
{
    // A cancelled dialog and an accepted one with no name both count as no choice; value(0) gives
    // an empty string when nothing is selected.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QString name = dialog.selectedFiles().value(0);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace

bool QtPrompts::messageBox(const MessageBoxRequest& request)
{
    // Only the OK button counts as confirmation; any other result gives false. The box is deleted
    // once exec returns.
    return createMessageBox(request)->exec() == QMessageBox::Ok;
}

std::optional<QString> QtPrompts::openFileName(QWidget* parent, const QString& filter, const QString& fileName)
{
    return chosenName(*createOpenDialog(parent, filter, fileName));
}

std::optional<QString> QtPrompts::saveFileName(QWidget* parent, const QString& filter)
{
    return chosenName(*createSaveDialog(parent, filter));
}

std::optional<QFont> QtPrompts::chooseFont(QWidget* parent, const QFont& initial)
{
    bool ok = false;
    // Qt's own dialog, in the program's language like the file dialogs.
    const QFont font = QFontDialog::getFont(&ok, initial, parent, QString(), QFontDialog::DontUseNativeDialog);
    // getFont reports a cancel through ok, not through the returned font.
    if (!ok)
        return std::nullopt;
    return font;
}

int QtPrompts::execDialog(QDialog& dialog)
{
    return dialog.exec();
}

} // namespace app
