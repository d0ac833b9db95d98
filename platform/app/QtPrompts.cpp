#include "QtPrompts.h"

#include "FileFilter.h"
#include "MessageBoxes.h"

#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>

namespace app {

namespace {

std::optional<QString> nonEmpty(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace

bool QtPrompts::messageBox(const MessageBoxRequest& request)
{
    return createMessageBox(request)->exec() == QMessageBox::Ok;
}

std::optional<QString> QtPrompts::openFileName(QWidget* parent, const QString& filter, const QString& fileName)
{
    return nonEmpty(QFileDialog::getOpenFileName(parent, QString(), fileName, qtNameFilters(filter)));
}

std::optional<QString> QtPrompts::saveFileName(QWidget* parent, const QString& filter)
{
    // The caller decides about existing files, so the dialog does not ask.
    return nonEmpty(QFileDialog::getSaveFileName(parent, QString(), QString(), qtNameFilters(filter), nullptr,
                                                 QFileDialog::DontConfirmOverwrite));
}

std::optional<QFont> QtPrompts::chooseFont(QWidget* parent, const QFont& initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return font;
}

int QtPrompts::execDialog(QDialog& dialog)
{
    return dialog.exec();
}

} // namespace app
