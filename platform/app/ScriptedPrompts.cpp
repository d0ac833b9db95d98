/*
 * Test prompts that install themselves for their lifetime. Each call is appended to shown_, then
 * answered from that kind's queue, or with a default when the queue is empty.
 */
#include "ScriptedPrompts.h"

#include <QDialog>

namespace app {

// Installing in the constructor and restoring in the destructor lets nested instances undo their
// installs in reverse order.
ScriptedPrompts::ScriptedPrompts() : previous_(installPrompts(this)) {}

ScriptedPrompts::~ScriptedPrompts()
{
    installPrompts(previous_);
}

// The fallback parameter doubles as the return slot: it is overwritten by the front answer when
// there is one.
template <class T>
T ScriptedPrompts::next(std::deque<T>& answers, T fallback)
{
    if (answers.empty())
        return fallback;
    fallback = std::move(answers.front());
    answers.pop_front();
    return fallback;
}

std::vector<ScriptedPrompts::Shown> ScriptedPrompts::messageBoxes() const
{
    std::vector<Shown> boxes;
    for (const Shown& s : shown_)
        if (s.kind == Kind::MessageBox)
            boxes.push_back(s);
    return boxes;
}

// The box is recorded before the hook runs, so onMessageBox sees it as shown_.back(). Without a
// queued answer it counts as OK.
bool ScriptedPrompts::messageBox(const MessageBoxRequest& request)
{
    shown_.push_back({Kind::MessageBox, request.caption, request.text, request.icon, request.buttons});
    if (onMessageBox)
        onMessageBox(shown_.back());
    return next(messageAnswers_, true);
}

std::optional<QString> ScriptedPrompts::openFileName(QWidget*, const QString& filter, const QString& fileName)
{
    shown_.push_back({Kind::OpenFile, fileName, filter});
    return next<std::optional<QString>>(openAnswers_, std::nullopt);
}

std::optional<QString> ScriptedPrompts::saveFileName(QWidget*, const QString& filter)
{
    shown_.push_back({Kind::SaveFile, QString(), filter});
    return next<std::optional<QString>>(saveAnswers_, std::nullopt);
}

std::optional<QFont> ScriptedPrompts::chooseFont(QWidget*, const QFont& initial)
{
    shown_.push_back({Kind::Font, initial.family(), initial.toString()});
    return next<std::optional<QFont>>(fontAnswers_, std::nullopt);
}

int ScriptedPrompts::execDialog(QDialog& dialog)
{
    shown_.push_back({Kind::Dialog, dialog.objectName(), dialog.windowTitle()});
    // An empty function is the fallback, so with no queued answer the dialog is rejected without
    // running anything.
    auto answer = next<std::function<int(QDialog&)>>(dialogAnswers_, {});
    const int result = answer ? answer(dialog) : int(QDialog::Rejected);
    // Setting the result makes dialog.result() read as it would after a real exec.
    dialog.setResult(result);
    return result;
}

} // namespace app
