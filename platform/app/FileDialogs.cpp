#include "FileDialogs.h"

#include "FileFilter.h"

namespace app {

namespace {

std::unique_ptr<QFileDialog> createFileDialog(QWidget* parent, const QString& filter, const QString& fileName,
                                              QFileDialog::AcceptMode acceptMode)
{
    auto dialog = std::make_unique<QFileDialog>(parent, QString(), fileName, qtNameFilters(filter));
    // Qt's own dialog rather than the desktop's: it speaks the program's language whatever the user's locale,
    // and the GTK open dialog would insist on an existing file.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(acceptMode);
    dialog->setFileMode(QFileDialog::AnyFile);
    return dialog;
}

} // namespace

std::unique_ptr<QFileDialog> createOpenDialog(QWidget* parent, const QString& filter, const QString& fileName)
{
    return createFileDialog(parent, filter, fileName, QFileDialog::AcceptOpen);
}

std::unique_ptr<QFileDialog> createSaveDialog(QWidget* parent, const QString& filter)
{
    auto dialog = createFileDialog(parent, filter, QString(), QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

} // namespace app
