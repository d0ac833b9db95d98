#pragma once

#include <QFont>
#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace app {

enum class MessageIcon { None, Stop, Question };
enum class MessageButtons { Ok, OkCancel };

struct MessageBoxRequest {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// The one seam through which every message box and modal dialog of the program is shown. The program
// uses real Qt dialogs; tests install a ScriptedPrompts that answers them and records what was shown.
class Prompts {
public:
    virtual ~Prompts() = default;

    // True when the user confirmed (OK).
    virtual bool messageBox(const MessageBoxRequest& request) = 0;
    // A chosen file name, or nothing when cancelled. Filters are written "description|pattern|...".
    // The open dialog starts at `fileName`, the name chosen last time, when there is one.
    virtual std::optional<QString> openFileName(QWidget* parent, const QString& filter, const QString& fileName) = 0;
    virtual std::optional<QString> saveFileName(QWidget* parent, const QString& filter) = 0;
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) = 0;
    // Runs a modal dialog built by the caller; returns its QDialog result code.
    virtual int execDialog(QDialog& dialog) = 0;
};

Prompts& prompts();

// Replaces the prompts in use and returns the previous replacement; nullptr restores the Qt prompts.
Prompts* installPrompts(Prompts* replacement);

// The error box: stop icon, one OK, captioned with the application title, full-stop rule applied.
void showErrorBox(const QString& message);
// The plain message box: no icon, one OK, captioned with the application title.
void showMessage(const QString& text);

} // namespace app
