/*
 * Drives the password dialog frmPwd from the main window and checks the sp_password batch that
 * reaches the server, when the dialog closes or stays open, and that the typed password is never
 * shown back. PasswordDialog makes the dialog in SetUp and registers two answers: a refusal that
 * depends on a shared flag, and a success for any text that begins with the change-password
 * header. apply fills the dialog and presses its OK button, and expectPasswordNowhere scans each
 * place where the window shows text. The parameterised suites cover how logins and passwords are
 * quoted, the failures that keep the dialog open, and the two ways of closing it.
 */
#include "StandInWindow.h"
#include "support/BrowseMode.h"
#include "untPwd.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QWindow>
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

// The text of the box that reports a finished command.
const QString Finished = u"Выполнение команды завершено"_s;

// The dialog as start-up leaves it: made, hidden, not yet shown. The server takes every password change,
// or refuses it while `refusing` is set.
class PasswordDialog : public StandInWindow {
protected:
    void SetUp() override
    {
        StandInWindow::SetUp();
        // Made here hidden, as start-up leaves it; every test and TearDown works on this global.
        frmPwd = new TfrmPwd;
        // The lambda holds its own copy of the shared_ptr, so the flag outlives SetUp and refuse()
        // can flip it later without registering the answer again.
        const auto refusing = refusing_;
        // The success answer below matches the same sp_password batches. FailedChange depends on
        // this refusal winning whenever the flag is set.
        server.answerWhen([refusing](const tds::Batch& batch) { return refusing->load() && batch.text.contains(u"sp_password"_s); },
                          tds::Reply{tds::ServerError{15151, 1, 16,
                                                      u"Cannot alter the login 'nobody', because it does not exist or you do not have permission."_s}});
        // Anchored with ^, so only a batch that begins with the change-password comment line and
        // its CRLF counts as success.
        server.answerMatching(QRegularExpression(u"^--Изменение пароля\r\nexec sp_password "_s), tds::Reply{tds::DoneWithoutCount{}});
    }

    void TearDown() override
    {
        // By now frmPwd is null if an apply succeeded or the dialog was closed.
        delete frmPwd;
        StandInWindow::TearDown();
    }

    // The flag is read on each matching batch, so a change here affects only later batches.
    void refuse(bool on) { refusing_->store(on); }

    // The user opens the dialog, fills it in and presses "Применить".
    void apply(const QString& login, const QString& password)
    {
        window->N9->trigger();
        // An ASSERT inside a void helper returns only from apply; the test carries on without the
        // clicks below.
        ASSERT_NE(frmPwd, nullptr);
        frmPwd->edUser->setText(login);
        frmPwd->edPwd->setText(password);
        frmPwd->bbOk->click();
    }

    // No trace of the password anywhere the user or a log could read it.
    void expectPasswordNowhere(const QString& password) const
    {
        // The statement sends the password trimmed, so the trimmed form is what could leak. A
        // blank password trims to empty, which every text contains, so it is skipped.
        const QString trimmed = password.trimmed();
        if (trimmed.isEmpty())
            return;
        EXPECT_FALSE(window->reQuery->toPlainText().contains(trimmed));
        EXPECT_FALSE(window->MemoRes->toPlainText().contains(trimmed));
        EXPECT_FALSE(window->statusPanel()->text().contains(trimmed));
        // Every prompt shown so far, of any kind, is searched, and the offending text is printed
        // on failure.
        for (const auto& shown : prompts.shown())
            EXPECT_FALSE(shown.text.contains(trimmed)) << shown.text.toStdString();
    }

private:
    // Held through a shared_ptr so that the answer registered in SetUp can keep reading it.
    std::shared_ptr<std::atomic<bool>> refusing_ = std::make_shared<std::atomic<bool>>(false);
};

struct PasswordCase {
    QString login;
    QString password;
    // The exact batch: the password trimmed, the login untouched, each single quote doubled, both
    // as N'' literals, and a trailing CRLF.
    QString sent;
};

void PrintTo(const PasswordCase& c, std::ostream* out)
{
    *out << c.login.toStdString() << " / " << c.password.toStdString();
}

class PasswordStatement : public PasswordDialog, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordStatement, ReachesTheServerExactlyAndClosesTheDialogAfterTheFinishedReport)
{
    // Set before the change so the end of the test can show the password statement never replaced
    // the editor text.
    window->reQuery->setPlainText(u"select 'my own text'"_s);
    connectNow();
    // frmPwd is cleared at once by the code, while the QPointer turns null only when the widget is
    // really destroyed.
    const QPointer<TfrmPwd> dialog = frmPwd;
    bool openWhenReported = false;
    // Records whether the dialog was still open when the finished box appeared, which pins closing
    // to after the report.
    prompts.onMessageBox = [&](const app::ScriptedPrompts::Shown&) { openWhenReported = dialog && dialog->isVisible(); };

    apply(GetParam().login, GetParam().password);
    // Equality with browsing(sent) means nothing else reached the server: not the editor text and
    // not a second send.
    EXPECT_EQ(server.receivedTexts(), browsing(GetParam().sent));
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].text, Finished);
    EXPECT_TRUE(openWhenReported);
    // The global is null at once, but the widget itself goes only when posted deletes run, which
    // is why dialog is checked after freePostedDeletes.
    EXPECT_EQ(frmPwd, nullptr);
    freePostedDeletes();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(window->reQuery->toPlainText(), u"select 'my own text'"_s);
    expectPasswordNowhere(GetParam().password);
}

// Traced quoting: '  new pass  ' trims to N'new pass'; ' o'neil ' keeps its spaces and becomes N'
// o''neil '; a blank password gives N''. Colons, backticks, double quotes, Cyrillic, a character
// outside the BMP, and bare CR or LF pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, PasswordStatement,
    ::testing::Values(
        PasswordCase{u"sa"_s, u"  new pass  "_s, u"--Изменение пароля\r\nexec sp_password null, N'new pass', N'sa'\r\n"_s},
        PasswordCase{u" o'neil "_s, u"it's:x"_s, u"--Изменение пароля\r\nexec sp_password null, N'it''s:x', N' o''neil '\r\n"_s},
        PasswordCase{u"a\"b:c"_s, u"p`w:d'"_s, u"--Изменение пароля\r\nexec sp_password null, N'p`w:d''', N'a\"b:c'\r\n"_s},
        PasswordCase{u"x:y"_s, u":p::q"_s, u"--Изменение пароля\r\nexec sp_password null, N':p::q', N'x:y'\r\n"_s},
        PasswordCase{u"sa"_s, u"   "_s, u"--Изменение пароля\r\nexec sp_password null, N'', N'sa'\r\n"_s},
        PasswordCase{u"Пользователь"_s, u"Пароль"_s, u"--Изменение пароля\r\nexec sp_password null, N'Пароль', N'Пользователь'\r\n"_s},
        PasswordCase{u"Zürich"_s, u"密码\U0001F511"_s, u"--Изменение пароля\r\nexec sp_password null, N'密码\U0001F511', N'Zürich'\r\n"_s},
        PasswordCase{u"a\nb\rc"_s, u"p\r\nw\nd"_s, u"--Изменение пароля\r\nexec sp_password null, N'p\r\nw\nd', N'a\nb\rc'\r\n"_s}));

struct FailureCase {
    const char* title;
    std::function<void(PasswordDialog&)> arrange;
    // None means the refusal must land in the result pane with no prompt at all. Any other value
    // means exactly one box with that icon.
    app::MessageIcon box;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.title;
}

class FailedChange : public PasswordDialog, public ::testing::WithParamInterface<FailureCase> {
public:
    // The cast holds because the test passes *this, a FailedChange; it reaches the protected
    // refuse through the derived class.
    static void serverRefuses(PasswordDialog& test) { static_cast<FailedChange&>(test).refuse(true); }
    static void nothingToConnectWith(PasswordDialog&)
    {
        // Clears both the stored and the in-memory connection string, so the apply has nothing to
        // connect with.
        storeConnectionString(QString());
        ConnStr.clear();
    }
};

TEST_P(FailedChange, LeavesTheDialogOpenWithWhatWasTyped)
{
    GetParam().arrange(*this);
    TfrmPwd* const dialog = frmPwd;
    apply(u"nobody"_s, u"s3cret:1"_s);
    // The same object both before and after posted deletes run, so a failure neither clears frmPwd
    // nor schedules the dialog for deletion.
    EXPECT_EQ(frmPwd, dialog);
    freePostedDeletes();
    ASSERT_EQ(frmPwd, dialog);
    EXPECT_TRUE(frmPwd->isVisible());
    EXPECT_EQ(frmPwd->edUser->text(), u"nobody"_s);
    EXPECT_EQ(frmPwd->edPwd->text(), u"s3cret:1"_s);
    if (GetParam().box == app::MessageIcon::None) {
        EXPECT_TRUE(prompts.shown().empty());
        EXPECT_TRUE(window->MemoRes->isVisible());
        EXPECT_TRUE(window->MemoRes->toPlainText().contains(u"Cannot alter the login 'nobody'"_s));
    } else {
        ASSERT_EQ(prompts.messageBoxes().size(), 1u);
        EXPECT_EQ(prompts.messageBoxes()[0].icon, GetParam().box);
    }
    // The failure text and any box must not repeat the password typed.
    expectPasswordNowhere(u"s3cret:1"_s);

    // Corrected, the same dialog applies and closes.
    refuse(false);
    // Restores a working string on this server's port, which the nothingToConnectWith case
    // emptied.
    storeConnectionString(u"Provider=SQLOLEDB.1;Password=secret;User ID=sa;Data Source=127.0.0.1,%1"_s.arg(server.port()));
    // Cleared so that the retry's report is judged on its own.
    prompts.clear();
    frmPwd->bbOk->click();
    EXPECT_EQ(frmPwd, nullptr);
    // Only the last three texts are compared, because the failed attempt may already have sent
    // batches.
    EXPECT_EQ(lastOf(server.receivedTexts(), 3),
              browsing(u"--Изменение пароля\r\nexec sp_password null, N's3cret:1', N'nobody'\r\n"_s));
}

INSTANTIATE_TEST_SUITE_P(Table, FailedChange,
                         ::testing::Values(FailureCase{"the server refuses", &FailedChange::serverRefuses, app::MessageIcon::None},
                                           FailureCase{"no connection", &FailedChange::nothingToConnectWith, app::MessageIcon::Stop}));

TEST_F(PasswordDialog, OpensModelessAsAWindowOfItsOwnWithThePasswordMasked)
{
    TfrmPwd* const made = frmPwd;
    // Start-up makes the dialog but leaves it hidden.
    EXPECT_FALSE(made->isVisible());
    window->N9->trigger();
    ASSERT_EQ(frmPwd, made);
    EXPECT_TRUE(frmPwd->isVisible());
    EXPECT_TRUE(frmPwd->isWindow());
    EXPECT_EQ(frmPwd->parentWidget(), nullptr);
    // With no parent widget and no transient parent, the dialog is a top-level window of its own
    // rather than tied to the main window.
    EXPECT_EQ(frmPwd->windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(frmPwd->windowModality(), Qt::NonModal);
    EXPECT_EQ(frmPwd->windowTitle(), u"Изменить пароль"_s);
    EXPECT_EQ(frmPwd->edUser->text(), u"sa"_s);
    EXPECT_TRUE(frmPwd->edPwd->text().isEmpty());
    EXPECT_EQ(frmPwd->edPwd->echoMode(), QLineEdit::Password);
    // The main window stays usable while the modeless dialog is open.
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(PasswordDialog, ASecondOpeningBringsTheSameDialogWithWhatWasTyped)
{
    window->N9->trigger();
    TfrmPwd* const first = frmPwd;
    frmPwd->edUser->setText(u"operator"_s);
    frmPwd->edPwd->setText(u"half typed"_s);
    window->N9->trigger();
    // The second trigger shows the existing dialog again instead of making a new one, so the
    // half-typed text survives.
    EXPECT_EQ(frmPwd, first);
    EXPECT_TRUE(frmPwd->isVisible());
    EXPECT_EQ(frmPwd->edUser->text(), u"operator"_s);
    EXPECT_EQ(frmPwd->edPwd->text(), u"half typed"_s);
}

struct ClosingCase {
    const char* title;
    std::function<void(TfrmPwd&)> close;
};

void PrintTo(const ClosingCase& c, std::ostream* out)
{
    *out << c.title;
}

class ClosingTheDialog : public PasswordDialog, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingTheDialog, FreesItAndTheNextOpeningStartsAfresh)
{
    // Connected first, so a statement sent by closing would show up in receivedTexts.
    connectNow();
    window->N9->trigger();
    const QPointer<TfrmPwd> first = frmPwd;
    frmPwd->edUser->setText(u"operator"_s);
    frmPwd->edPwd->setText(u"half typed"_s);

    GetParam().close(*frmPwd);
    EXPECT_EQ(frmPwd, nullptr);
    freePostedDeletes();
    // Closing destroys the widget once posted deletes run, unlike a failed apply, which keeps it.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(server.receivedTexts().isEmpty());
    EXPECT_TRUE(prompts.shown().empty());

    window->N9->trigger();
    ASSERT_NE(frmPwd, nullptr);
    EXPECT_TRUE(frmPwd->isVisible());
    // The new dialog starts from the defaults, not from the text typed into the freed one.
    EXPECT_EQ(frmPwd->edUser->text(), u"sa"_s);
    EXPECT_TRUE(frmPwd->edPwd->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, ClosingTheDialog,
                         ::testing::Values(ClosingCase{"Отмена", [](TfrmPwd& dialog) { dialog.bbNone->click(); }},
                                           ClosingCase{"the close box", [](TfrmPwd& dialog) { dialog.windowHandle()->close(); }}));

} // namespace
