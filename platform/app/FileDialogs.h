#pragma once

#include <QFileDialog>
#include <memory>

namespace app {

// The open dialog, starting at `fileName` when there is one. It hands back any name the user gives, that of
// a missing file or of a file in a missing folder too, so that the caller can say why it cannot be opened.
// Filters are written "description|pattern|...".
std::unique_ptr<QFileDialog> createOpenDialog(QWidget* parent, const QString& filter, const QString& fileName);

// The save dialog. It asks nothing before an existing file is replaced: that is the caller's decision.
std::unique_ptr<QFileDialog> createSaveDialog(QWidget* parent, const QString& filter);

} // namespace app
