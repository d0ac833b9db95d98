#pragma once

#include "Prompts.h"

#include <deque>
#include <functional>
#include <vector>

namespace app {

// A prompts answerer for tests. While it lives it is the installed prompts; every message box and
// dialog is recorded, and answered from the queued answers (or the defaults: message boxes OK, file
// and font dialogs cancelled, modal dialogs rejected). No modal window ever opens.
class ScriptedPrompts final : public Prompts {
public:
    enum class Kind { MessageBox, OpenFile, SaveFile, Font, Dialog };

    struct Shown {
        Kind kind;
        QString caption;   // message box caption, the dialog's object name, the open dialog's starting name,
                           // or the font dialog's starting family
        QString text;      // message box text, the file filter, or the starting font as QFont::toString()
        MessageIcon icon = MessageIcon::None;
        MessageButtons buttons = MessageButtons::Ok;
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<Shown> messageBoxes() const;
    void clear() { shown_.clear(); }

    void answerMessageBox(bool ok) { messageAnswers_.push_back(ok); }
    void answerOpenFile(std::optional<QString> name) { openAnswers_.push_back(std::move(name)); }
    void answerSaveFile(std::optional<QString> name) { saveAnswers_.push_back(std::move(name)); }
    void answerFont(std::optional<QFont> font) { fontAnswers_.push_back(std::move(font)); }
    // The function gets the dialog (to fill it in, as a user would) and returns its result code.
    void answerDialog(std::function<int(QDialog&)> answer) { dialogAnswers_.push_back(std::move(answer)); }

    // Called for every message box before it is answered, e.g. to give a nested command meanwhile.
    std::function<void(const Shown&)> onMessageBox;

    bool messageBox(const MessageBoxRequest& request) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& filter, const QString& fileName) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& filter) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    int execDialog(QDialog& dialog) override;

private:
    template <class T>
    static T next(std::deque<T>& answers, T fallback);

    Prompts* previous_ = nullptr;
    std::vector<Shown> shown_;
    std::deque<bool> messageAnswers_;
    std::deque<std::optional<QString>> openAnswers_;
    std::deque<std::optional<QString>> saveAnswers_;
    std::deque<std::optional<QFont>> fontAnswers_;
    std::deque<std::function<int(QDialog&)>> dialogAnswers_;
};

} // namespace app
