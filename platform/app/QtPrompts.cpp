#include "QtPrompts.h"

#include "FileFilter.h"

#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace app {

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

std::optional<QString> nonEmpty(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace

bool QtPrompts::messageBox(const MessageBoxRequest& request)
{
    const auto buttons = request.buttons == MessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                                     : QMessageBox::Ok;
    QMessageBox box(toQtIcon(request.icon), request.caption, request.text, buttons);
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> QtPrompts::openFileName(QWidget* parent, const QString& filter, const QString& fileName)
{
    return nonEmpty(QFileDialog::getOpenFileName(parent, QString(), fileName, qtNameFilters(filter)));
}

std::optional<QString> QtPrompts::saveFileName(QWidget* parent, const QString& filter)
{
    // The caller decides about existing files, so the dialog does not ask.
    return nonEmpty(QFileDialog::getSaveFileName(parent, QString(), QString(), filter, nullptr,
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
