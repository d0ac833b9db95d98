/*
 * Checks the guard that runs an action and turns whatever escapes it into feedback for the user.
 * The silent abort is swallowed without a box. An app exception or a standard exception is shown
 * as an OK box with a stop icon, the program's title as caption, and the error-text rule applied.
 * The same path serves handlers bound to Qt signals, so a throwing handler leaves its connection
 * working. ScriptedPrompts records boxes instead of showing them and, when destroyed, restores the
 * prompts that were in place before, so recorders can nest.
 */
#include "app/Exception.h"
#include "app/Guard.h"
#include "app/ScriptedPrompts.h"

#include <QPushButton>
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using app::MessageIcon;
using app::ScriptedPrompts;

TEST(Guard, SwallowsTheSilentAbort)
{
    ScriptedPrompts prompts;
    bool ran = false;
    app::guard([&] {
        ran = true;
        // Abort escapes the action but must leave no box behind.
        app::Abort();
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST(Guard, ShowsAnEscapingErrorInTheErrorBox)
{
    ScriptedPrompts prompts;
    app::guard([] { throw app::Exception(QStringLiteral("Table not found")); });
    ASSERT_EQ(prompts.shown().size(), 1u);
    const auto& box = prompts.shown().front();
    EXPECT_EQ(box.kind, ScriptedPrompts::Kind::MessageBox);
    EXPECT_EQ(box.caption, QStringLiteral("app_test"));
    // The caption is this binary's title, and the text gains a full stop under the error-text
    // rule.
    EXPECT_EQ(box.text, QStringLiteral("Table not found."));
    EXPECT_EQ(box.icon, MessageIcon::Stop);
    EXPECT_EQ(box.buttons, app::MessageButtons::Ok);
}

TEST(Guard, ShowsStandardExceptionsToo)
{
    ScriptedPrompts prompts;
    // A standard exception's what() text goes through the same rule, gaining a full stop.
    app::guard([] { throw std::runtime_error("bad thing"); });
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().text, QStringLiteral("bad thing."));
}

// Throws on every call, so a second click shows the first exception did not break the connection.
class Receiver : public QObject {
public:
    QObject* lastSender = nullptr;
    int calls = 0;
    void failingClick(QObject* sender)
    {
        lastSender = sender;
        ++calls;
        throw app::Exception(QStringLiteral("first"));
    }
};

TEST(Guard, BoundHandlerGetsItsSenderAndTheProgramCarriesOn)
{
    ScriptedPrompts prompts;
    QPushButton button;
    Receiver receiver;
    // The bound handler receives the emitting button as its sender, and what it throws is shown as
    // one error box per click.
    app::bindHandler(&button, &QPushButton::clicked, &receiver, &Receiver::failingClick);
    button.click();
    button.click();
    EXPECT_EQ(receiver.calls, 2);
    EXPECT_EQ(receiver.lastSender, &button);
    ASSERT_EQ(prompts.messageBoxes().size(), 2u);
    EXPECT_EQ(prompts.messageBoxes()[1].text, QStringLiteral("first."));
}

TEST(Prompts, PlainMessageHasNoIconAndOneButton)
{
    ScriptedPrompts prompts;
    // Unlike the error box, a plain message keeps its text untouched, with no full stop added.
    app::showMessage(QStringLiteral("Вы забыли написать запрос"));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().text, QStringLiteral("Вы забыли написать запрос"));
    EXPECT_EQ(prompts.shown().front().icon, MessageIcon::None);
    EXPECT_EQ(prompts.shown().front().buttons, app::MessageButtons::Ok);
}

TEST(Prompts, ScriptedPromptsRestoreThePreviousOnesWhenDestroyed)
{
    ScriptedPrompts outer;
    {
        // While the inner recorder lives it takes the message. Once it is gone, the outer recorder
        // receives again.
        ScriptedPrompts inner;
        app::showMessage(QStringLiteral("inner"));
        EXPECT_EQ(inner.shown().size(), 1u);
    }
    app::showMessage(QStringLiteral("outer"));
    ASSERT_EQ(outer.shown().size(), 1u);
    EXPECT_EQ(outer.shown().front().text, QStringLiteral("outer"));
}

} // namespace
