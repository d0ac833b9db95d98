#pragma once

#include "Prompts.h"

namespace app {

// The real dialogs, used whenever no other prompts are installed.
class QtPrompts final : public Prompts {
public:
    bool messageBox(const MessageBoxRequest& request) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& filter, const QString& fileName) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& filter) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    int execDialog(QDialog& dialog) override;
};

} // namespace app
