#pragma once

#include <QFont>
#include <QString>
#include <utility>

class QWidget;

namespace forms {

// An open dialog. It keeps the name last chosen for its next opening.
class TOpenDialog {
public:
    explicit TOpenDialog(QString filter) : filter_(std::move(filter)) {}

    const QString& FileName() const { return fileName_; }
    // Runs the dialog through the prompts; true when a name was chosen.
    bool Execute(QWidget* parent);

private:
    QString filter_;
    QString fileName_;
};

// A font dialog. It opens with its own font, which a confirmed choice replaces.
class TFontDialog {
public:
    explicit TFontDialog(QFont font) : font_(std::move(font)) {}

    const QFont& Font() const { return font_; }
    // Runs the dialog through the prompts; true when a font was confirmed.
    bool Execute(QWidget* parent);

private:
    QFont font_;
};

} // namespace forms
