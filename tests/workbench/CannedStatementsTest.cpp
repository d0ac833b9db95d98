#include "StandInWindow.h"
#include "support/BrowseMode.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace Qt::StringLiterals;
using tds::ColumnType;

struct CannedCase {
    // The member's name, used by PrintTo as the case label.
    const char* trigger;
    std::function<void(TfrmQA&)> choose;
    // What the server receives, each line ended by CR LF.
    QString sent;
    // The statement's length in the single-byte code page, each line break one byte.
    int bytes;
};

// Lets gtest label a case by its trigger instead of dumping the struct's bytes.
void PrintTo(const CannedCase& c, std::ostream* out)
{
    *out << c.trigger;
}

std::function<void(TfrmQA&)> item(QAction* TfrmQA::*action)
{
    // The member pointer is captured by value, so the chooser works on whichever window it is
    // handed.
    return [action](TfrmQA& window) { (window.*action)->trigger(); };
}

std::function<void(TfrmQA&)> button(QToolButton* TfrmQA::*face)
{
    // click() fires the button's face, not its drop-down arrow.
    return [face](TfrmQA& window) { (window.*face)->click(); };
}

// What the editor shows for what the server receives.
QString editorText(const QString& sent)
{
    QString text = sent;
    // Drops the final CR LF, which the editor does not show, then turns each inner CR LF into LF.
    // For example, "--Размер базы\r\nexec sp_helpfile\r\n" becomes "--Размер базы\nexec
    // sp_helpfile".
    text.chop(2);
    return text.replace(u"\r\n"_s, u"\n"_s);
}

class CannedStatement : public StandInWindow, public ::testing::WithParamInterface<CannedCase> {
protected:
    void SetUp() override
    {
        StandInWindow::SetUp();
        // Every batch gets one NVarChar column "answer" holding "ok", so each canned statement has
        // a grid result to show.
        server.setHandler([](const tds::Batch&) {
            return std::optional(tds::Reply{tds::ResultSet{{{u"answer"_s, ColumnType::NVarChar, 20}}, {{u"ok"_s}}}});
        });
    }
};

TEST_P(CannedStatement, ReplacesTheEditorTextAndRunsThroughTheQueryPath)
{
    // Two lines of earlier text, which must be replaced and never sent.
    window->reQuery->setPlainText(u"select 'earlier text'\nfrom nowhere"_s);
    GetParam().choose(*window);

    EXPECT_EQ(window->reQuery->toPlainText(), editorText(GetParam().sent));
    // Each character takes one byte and each LF stands for one line break. For tbSize, 13 + 1 + 16
    // = 30.
    EXPECT_EQ(window->reQuery->toPlainText().size(), GetParam().bytes);
    ASSERT_FALSE(server.receivedTexts().isEmpty());
    // The tail of what the server received must be what browsing() makes of the statement.
    EXPECT_EQ(lastOf(server.receivedTexts(), 3), browsing(GetParam().sent));
    // No received text contains the earlier editor text, so only the canned statement ran.
    EXPECT_EQ(server.receivedTexts().filter(u"earlier"_s), QStringList());
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(window->DataGridRes->isVisible());
    EXPECT_FALSE(window->statusPanel()->text().isEmpty());
}

// The byte counts follow editorText. For N10, "--Текущая база" is 14, the break is 1 and "select
// db_name() as DB_NAME" is 27, which gives 42. The ® and ™ in N2 count one each, and the blank
// before the break in mmSizeD stays in the editor.
INSTANTIATE_TEST_SUITE_P(
    Table, CannedStatement,
    ::testing::Values(
        CannedCase{"tbName", button(&TfrmQA::tbName),
                   u"--Текущие сервер и база\r\nselect db_name() as DB_NAME, serverproperty('servername') as SERVER\r\n"_s, 91},
        CannedCase{"tbSize", button(&TfrmQA::tbSize), u"--Размер базы\r\nexec sp_helpfile\r\n"_s, 30},
        CannedCase{"N1", item(&TfrmQA::N1), u"--Текущий сервер\r\nselect serverproperty('servername') as SERVER\r\n"_s, 62},
        CannedCase{"Collate1", item(&TfrmQA::Collate1),
                   u"--collation for the server\r\n"
                   u"declare @CollateName varchar(250)\r\n"
                   u"set @CollateName=(select cast(serverproperty('Collation') as varchar(250)))\r\n"
                   u"SELECT @CollateName as Collate_Name, COLLATIONPROPERTY(@CollateName,'CodePage') as CodePage,\r\n"
                   u"       COLLATIONPROPERTY(@CollateName,'LCID') as LCID\r\n"_s,
                   283},
        CannedCase{"N2", item(&TfrmQA::N2),
                   u"--The edition of the Microsoft\u00AE SQL Server\u2122\r\nselect serverproperty('Edition') as Edition\r\n"_s, 87},
        CannedCase{"N3", item(&TfrmQA::N3),
                   u"--IntegratedSecurity\r\nselect case serverproperty('IsIntegratedSecurityOnly')       when 0 then 'Not "
                   u"Integrated Security'       when 1 then 'Integrated Security'       end as IntegratedSecurity\r\n"_s,
                   191},
        CannedCase{"N4", item(&TfrmQA::N4),
                   u"--Single/Not Single User\r\nselect case serverproperty('IsSingleUser')       when 0 then 'Not Single "
                   u"User'       when 1 then 'Single User'       end as 'Single/Not Single'\r\n"_s,
                   168},
        CannedCase{"N5", item(&TfrmQA::N5), u"--MachineName\r\nselect serverproperty('MachineName') as MachineName\r\n"_s, 65},
        CannedCase{"N6", item(&TfrmQA::N6), u"--ProcessID\r\nselect serverproperty('ProcessID') as ProcessID\r\n"_s, 59},
        CannedCase{"N7", item(&TfrmQA::N7),
                   u"--Цифровая версия сервера\r\nselect serverproperty('ProductVersion') as 'Цифровая версия сервера'\r\n"_s, 94},
        CannedCase{"N8", item(&TfrmQA::N8),
                   u"--Подробности ОС\r\nselect serverproperty('ProductLevel') as 'Подробности ОС'\r\n"_s, 74},
        CannedCase{"N10", item(&TfrmQA::N10), u"--Текущая база\r\nselect db_name() as DB_NAME\r\n"_s, 42},
        CannedCase{"Collation1", item(&TfrmQA::Collation1),
                   u"--Collation базы\r\nSELECT DATABASEPROPERTYEX(db_name(),'Collation') as Collation\r\n"_s, 78},
        CannedCase{"mmSizeD", item(&TfrmQA::mmSizeD), u"--Файлы базы и из размер \r\nsp_helpfile\r\n"_s, 37}));

// The current database and server names, as a server answers the two "Текущая база" statements.
class CurrentDatabase : public StandInWindow {
protected:
    void SetUp() override
    {
        StandInWindow::SetUp();
        // Matching on the ending skips the comment line each statement starts with. The longer
        // statement is tested first, though the two endings also differ. The answer is built from
        // batch.database, so it follows the connection's current database.
        server.setHandler([](const tds::Batch& batch) -> std::optional<tds::Reply> {
            if (batch.text.endsWith(u"select db_name() as DB_NAME, serverproperty('servername') as SERVER\r\n"_s))
                return tds::Reply{tds::ResultSet{{{u"DB_NAME"_s, ColumnType::NVarChar, 128}, {u"SERVER"_s, ColumnType::NVarChar, 128}},
                                                 {{batch.database, u"STAND-IN"_s}}}};
            if (batch.text.endsWith(u"select db_name() as DB_NAME\r\n"_s))
                return tds::Reply{tds::ResultSet{{{u"DB_NAME"_s, ColumnType::NVarChar, 128}}, {{batch.database}}}};
            // Any other batch gets no answer from this handler.
            return std::nullopt;
        });
    }

    QStringList captions() const
    {
        QStringList names;
        // Columns are read from the grid by index, in the order the grid shows them.
        for (int i = 0; i < window->DataGridRes->ColumnCount(); ++i)
            names << window->DataGridRes->Columns(i)->Caption();
        return names;
    }

    // Row 0 of the given column, as text.
    QString cell(int column) const { return window->DataGridRes->model()->index(0, column).data().toString(); }
};

TEST_F(CurrentDatabase, TheButtonGivesDatabaseAndServerAndTheMenuItemTheDatabaseAlone)
{
    // The button's statement gives two columns, and the N10 item then rebuilds the grid with one.
    window->tbName->click();
    EXPECT_EQ(captions(), QStringList({u"DB_NAME"_s, u"SERVER"_s}));
    EXPECT_EQ(cell(0), u"master"_s);
    EXPECT_EQ(cell(1), u"STAND-IN"_s);

    window->N10->trigger();
    EXPECT_EQ(captions(), QStringList({u"DB_NAME"_s}));
    EXPECT_EQ(cell(0), u"master"_s);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(CurrentDatabase, TheSameStatementTwiceRunsTwiceAndStandsInTheEditorOnce)
{
    // Connecting first leaves the received list holding only the two runs.
    connectNow();
    window->N10->trigger();
    window->N10->trigger();
    const QString sent = u"--Текущая база\r\nselect db_name() as DB_NAME\r\n"_s;
    // Both runs reach the server in full, while the editor's text is replaced each time rather
    // than added to.
    EXPECT_EQ(server.receivedTexts(), browsing(sent) + browsing(sent));
    EXPECT_EQ(window->reQuery->toPlainText(), u"--Текущая база\nselect db_name() as DB_NAME"_s);
}

TEST_F(CurrentDatabase, ARejectedStatementStaysInTheEditorWithTheServersErrorInThePane)
{
    // The server rejects sp_helpfile with its own error number, state, severity and message.
    server.answerMatching(QRegularExpression(u"sp_helpfile"_s),
                          tds::Reply{tds::ServerError{2812, 62, 16, u"Could not find stored procedure 'sp_helpfile'."_s}});
    window->mmSizeD->trigger();
    // The rejected statement stays in the editor, and the result pane switches from the grid to
    // the memo with the server's message.
    EXPECT_EQ(window->reQuery->toPlainText(), u"--Файлы базы и из размер \nsp_helpfile"_s);
    EXPECT_TRUE(window->MemoRes->isVisible());
    EXPECT_FALSE(window->DataGridRes->isVisible());
    EXPECT_TRUE(window->MemoRes->toPlainText().contains(u"Could not find stored procedure 'sp_helpfile'."_s));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(CurrentDatabase, TheTableListItemDoesNothingOfItsOwn)
{
    connectNow();
    window->reQuery->setPlainText(u"kept"_s);
    // The item only carries the table submenu: triggering it sends nothing and leaves the editor
    // alone.
    window->pmSizeList->menuAction()->trigger();
    EXPECT_TRUE(server.receivedTexts().isEmpty());
    EXPECT_EQ(window->reQuery->toPlainText(), u"kept"_s);
    EXPECT_TRUE(prompts.shown().empty());
}

} // namespace
