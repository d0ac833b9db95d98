/*
 * Exercises the main window's query path against a scripted TDS server. Text from reQuery or from
 * RunQueryText is sent, and the reply ends up either as grid columns over ADOQuerySql or as text
 * in MemoRes, with message boxes read back from prompts. QueryPathTest registers fixed answers for
 * the statements most tests send, and browsing gives the texts expected around one statement. The
 * tests cover refusing blank text, the grid layout, the status panel's masked connection string,
 * replies without a rowset and error replies, record deletion, runs nested inside the
 * read-through, and how typed text is normalised before it is sent.
 */
#include "StandInWindow.h"
#include "support/BrowseMode.h"
#include "tds/DemoDatabase.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using app::ScriptedPrompts;
using tds::ColumnType;

// The box text that reports a finished command.
const QString Finished = QStringLiteral("Выполнение команды завершено");
// The pane text after a statement that returns no rowset.
const QString NoRowsText = QStringLiteral("Выполнен запрос не возвращающий данные.");

// Three rows, so the read-through ends on RecNo 3, which is grid row index 2, holding the third
// name.
tds::Reply peopleReply()
{
    return tds::Reply{tds::ResultSet{{{QStringLiteral("Номер"), ColumnType::Int}, {QStringLiteral("Имя"), ColumnType::NVarChar, 40}},
                                     {{qint64(1), QStringLiteral("Анна")}, {qint64(2), QStringLiteral("Борис")},
                                      {qint64(3), QStringLiteral("Вера")}}}};
}

// The main window against the SQL Server stand-in, with the answers these tests ask for.
class QueryPathTest : public StandInWindow {
protected:
    void SetUp() override
    {
        StandInWindow::SetUp();
        // Answers are keyed by the statement text; the reply for 'missing' drives the error-path
        // tests.
        server.answer(QStringLiteral("select * from people"), peopleReply());
        server.answer(QStringLiteral("update people set Имя = Имя"), tds::Reply{tds::RowCount{3}});
        server.answer(QStringLiteral("create table t (a int)"), tds::Reply{tds::DoneWithoutCount{}});
        server.answer(QStringLiteral("select * from missing"),
                      tds::Reply{tds::ServerError{208, 1, 16, QStringLiteral("Invalid object name 'missing'.")}});
    }

    QStringList captions() const
    {
        QStringList names;
        for (int i = 0; i < window->DataGridRes->ColumnCount(); ++i)
            names << window->DataGridRes->Columns(i)->Caption();
        return names;
    }

    // Joined with | only to print in a failure message.
    QString statementsReceived() const { return server.receivedTexts().join(QStringLiteral("|")); }

    // browsing of one statement equals the last three texts, so lastReceived(3) isolates one run
    // from the earlier ones still in the log.
    QStringList lastReceived(qsizetype count) const { return lastOf(server.receivedTexts(), count); }
};

TEST_F(QueryPathTest, AnEmptyOrBlankTextIsRefusedWithoutTouchingTheServer)
{
    // The empty string and a mix of spaces, tabs, CR and LF are both treated as no query.
    for (const QString& text : {QString(), QStringLiteral(" \t\r\n  \r")}) {
        prompts.clear();
        press(text);
        ASSERT_EQ(prompts.messageBoxes().size(), 1u);
        EXPECT_EQ(prompts.messageBoxes()[0].text, QStringLiteral("Вы забыли написать запрос"));
        EXPECT_EQ(prompts.messageBoxes()[0].icon, app::MessageIcon::None);
    }
    // No login happened at all, so the refusal comes before any connect and leaves the status
    // panel empty.
    EXPECT_EQ(server.loginCount(), 0);
    EXPECT_FALSE(window->ADOConnection.Connected());
    EXPECT_TRUE(window->statusPanel()->text().isEmpty());
    EXPECT_TRUE(window->MemoRes->isVisible());
    EXPECT_FALSE(window->DataGridRes->isVisible());
}

TEST_F(QueryPathTest, AResultSetIsShownInTheGridOnItsLastRecord)
{
    // Leading and trailing blank lines are trimmed, so the server sees the statement plus one
    // CRLF.
    press(QStringLiteral("\r\n  select * from people \t\r\n"));
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(window->DataGridRes->isVisible());
    EXPECT_FALSE(window->MemoRes->isVisible());
    EXPECT_TRUE(window->ADOQuerySql.Active());
    EXPECT_EQ(lastReceived(3), browsing(QStringLiteral("select * from people\r\n")));

    ASSERT_EQ(window->DataGridRes->ColumnCount(), 2);
    EXPECT_EQ(captions(), QStringList({QStringLiteral("Номер"), QStringLiteral("Имя")}));
    for (int i = 0; i < 2; ++i) {
        const grid::TDataGridColumn* column = window->DataGridRes->Columns(i);
        EXPECT_EQ(column->FieldName(), column->Caption());
        EXPECT_EQ(column->ColIndex(), i);
        EXPECT_TRUE(column->DisableEditor());
        EXPECT_EQ(column->Width(), 200);
    }
    // The grid is not set to load all records itself; the query's read-through does it. That
    // leaves RecNo (1-based) at 3 and the focused row (0-based) at 2.
    EXPECT_FALSE(window->DataGridRes->OptionsDB().testFlag(grid::dgoLoadAllRecords));
    EXPECT_EQ(window->ADOQuerySql.RecNo(), 3);
    EXPECT_EQ(window->DataGridRes->FocusedRowIndex(), 2);
    EXPECT_EQ(window->DataGridRes->model()->index(2, 1).data().toString(), QStringLiteral("Вера"));
}

TEST_F(QueryPathTest, TheStatusPanelShowsTheMaskedStringFromTheFirstRunAlsoWhenTheOpenFails)
{
    press(QStringLiteral("select * from missing"));
    const QString shown = window->statusPanel()->text();
    // The password is masked while the user stays readable; the panel is filled even though this
    // first run fails.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Provider=SQLOLEDB.1;Password=")));
    EXPECT_FALSE(shown.contains(QStringLiteral("secret")));
    EXPECT_TRUE(shown.contains(QStringLiteral("User ID=sa")));
}

TEST_F(QueryPathTest, TheStatusPanelShowsTheConnectionStringAsPlainText)
{
    // The angle brackets would be read as markup if the label took rich text.
    storeConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Password=secret;User ID=sa;Initial Catalog=<b>master</b>;"
                                         "Data Source=127.0.0.1,%1")
                              .arg(server.port()));
    press(QStringLiteral("select * from people"));
    ASSERT_TRUE(window->DataGridRes->isVisible());
    const QLabel* panel = window->statusPanel();
    ASSERT_TRUE(panel->text().contains(QStringLiteral("Initial Catalog=<b>master</b>;")));
    EXPECT_EQ(panel->textFormat(), Qt::PlainText);
    // Drawn as it stands, tags and all, the text needs its whole width.
    EXPECT_GE(panel->sizeHint().width(), panel->fontMetrics().horizontalAdvance(panel->text()));
}

TEST_F(QueryPathTest, AStatementWithoutARowsetReportsTheBoxFirstThenThePaneText)
{
    press(QStringLiteral("select * from people"));
    ASSERT_TRUE(window->DataGridRes->isVisible());

    // True only on the first pass, which comes after the select; the second pass starts with the
    // pane already shown.
    bool gridWasShown = true;
    for (const QString& statement : {QStringLiteral("update people set Имя = Имя"), QStringLiteral("create table t (a int)")}) {
        prompts.clear();
        server.clearReceivedBatches();
        window->MemoRes->setPlainText(QStringLiteral("earlier"));
        QString paneWhenBoxShown;
        bool gridVisibleWhenBoxShown = false;
        // Takes a snapshot of the pane and the grid at the moment the box appears, to pin the
        // order: first the box, then the pane text.
        prompts.onMessageBox = [&](const ScriptedPrompts::Shown&) {
            paneWhenBoxShown = window->MemoRes->toPlainText();
            gridVisibleWhenBoxShown = window->DataGridRes->isVisible();
        };
        press(statement);
        ASSERT_EQ(prompts.messageBoxes().size(), 1u) << statement.toStdString();
        EXPECT_EQ(prompts.messageBoxes()[0].text, Finished);
        // The old pane text is still there when the box shows and is replaced only afterwards.
        EXPECT_EQ(paneWhenBoxShown, QStringLiteral("earlier"));
        EXPECT_EQ(gridVisibleWhenBoxShown, gridWasShown);
        gridWasShown = false;
        EXPECT_EQ(window->MemoRes->toPlainText(), NoRowsText);
        EXPECT_TRUE(window->MemoRes->isVisible());
        EXPECT_FALSE(window->DataGridRes->isVisible());
        EXPECT_FALSE(window->ADOQuerySql.Active());
        // With the log cleared on each pass, this shows the statement went out once.
        EXPECT_EQ(server.receivedTexts(), browsing(statement + QStringLiteral("\r\n")))
            << "sent once: " << statementsReceived().toStdString();
    }
}

TEST_F(QueryPathTest, AServerErrorGoesToThePaneWithoutABoxAndEndsTheCaller)
{
    press(QStringLiteral("select * from people"));
    window->reQuery->setPlainText(QStringLiteral("select * from missing"));
    // Called directly, the server error escapes as EAbort after the pane is filled.
    EXPECT_THROW(window->RunQueryText(QStringLiteral("select * from missing")), app::EAbort);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(window->MemoRes->isVisible());
    EXPECT_FALSE(window->DataGridRes->isVisible());
    EXPECT_TRUE(window->MemoRes->toPlainText().contains(QStringLiteral("Invalid object name 'missing'.")));
    EXPECT_FALSE(window->ADOQuerySql.Active());
    EXPECT_EQ(lastReceived(3), browsing(QStringLiteral("select * from missing\r\n")));

    // Through the button the silent abort shows nothing either.
    press(QStringLiteral("select * from missing"));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(QueryPathTest, AnEmptyResultShowsItsColumnsAndNoRows)
{
    // A result with columns but no rows.
    server.answer(QStringLiteral("select * from people where 1 = 0"),
                  tds::Reply{tds::ResultSet{{{QStringLiteral("Номер"), ColumnType::Int}, {QStringLiteral("Имя"), ColumnType::NVarChar, 40}}, {}}});
    press(QStringLiteral("select * from people where 1 = 0"));
    EXPECT_TRUE(window->DataGridRes->isVisible());
    EXPECT_FALSE(window->MemoRes->isVisible());
    EXPECT_EQ(captions(), QStringList({QStringLiteral("Номер"), QStringLiteral("Имя")}));
    EXPECT_EQ(window->DataGridRes->model()->rowCount(), 0);
    // RecNo 0 together with Eof is how an empty result reads.
    EXPECT_EQ(window->ADOQuerySql.RecNo(), 0);
    EXPECT_TRUE(window->ADOQuerySql.Eof());
}

TEST_F(QueryPathTest, DeletingARecordIsRefusedWhenTheServerTracesNoColumnToATable)
{
    // These columns carry no source table, so Ctrl+Delete is refused with a Stop box, the record
    // count stays at 3, and no delete is sent.
    press(QStringLiteral("select * from people"));
    QTest::keyClick(window->DataGridRes, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].icon, app::MessageIcon::Stop);
    EXPECT_EQ(prompts.messageBoxes()[0].text,
              QStringLiteral("The record cannot be deleted: the driver does not tell which table it comes from."));
    EXPECT_EQ(window->ADOQuerySql.RecordCount(), 3);
    EXPECT_FALSE(server.receivedTexts().join(QString()).contains(QStringLiteral("delete"), Qt::CaseInsensitive));
}

TEST_F(QueryPathTest, CtrlDeleteDeletesTheRecordOfAKeyedTableOnTheServer)
{
    tds::Column key{QStringLiteral("Номер"), ColumnType::Int};
    // Unlike peopleReply, both columns here name dbo.people as their source.
    key.source = tds::ColumnSource{{QStringLiteral("dbo"), QStringLiteral("people")}, {}, true};
    tds::Column name{QStringLiteral("Имя"), ColumnType::NVarChar, 40};
    name.source = tds::ColumnSource{{QStringLiteral("dbo"), QStringLiteral("people")}};
    server.answer(QStringLiteral("select Номер, Имя from people"),
                  tds::Reply{tds::ResultSet{{key, name},
                                            {{qint64(1), QStringLiteral("Анна")}, {qint64(2), QStringLiteral("Борис")},
                                             {qint64(3), QStringLiteral("Вера")}}}});
    // Answers the key lookup sent as sp_pkeys, which is the first batch below.
    server.setPrimaryKey(QStringLiteral("people"), {QStringLiteral("Номер")});
    // Every column goes into the WHERE clause as a parameter, in column order.
    const QString deleteText = QStringLiteral(R"(DELETE FROM "dbo"."people" WHERE "Номер" = @P1 AND "Имя" = @P2)");
    server.answer(deleteText, tds::Reply{tds::RowCount{1}});
    press(QStringLiteral("select Номер, Имя from people"));
    // Focus on row index 2 makes the record deleted the third one: @P1 = 3 and @P2 = 'Вера', a
    // four-character name, hence nvarchar(4).
    ASSERT_EQ(window->DataGridRes->FocusedRowIndex(), 2);
    // Cleared so that the indices below count from the deletion.
    server.clearReceivedBatches();

    // Accepts the confirmation box that Ctrl+Delete raises.
    prompts.answerMessageBox(true);
    QTest::keyClick(window->DataGridRes, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].caption, QStringLiteral("Confirm"));
    EXPECT_EQ(prompts.messageBoxes()[0].text, QStringLiteral("Delete record?"));

    // The key lookup, then the DELETE with the record's values as parameters, committed; FreeTDS begins the
    // next transaction with each commit and rollback, so only empty ones follow.
    const QStringList texts = server.receivedTexts();
    ASSERT_GE(texts.size(), 5);
    // The first text is empty because the sp_pkeys batch is a procedure call with no text.
    EXPECT_EQ(texts.mid(0, 4), (QStringList{QString(), QStringLiteral("BEGIN TRANSACTION"), deleteText,
                                            QStringLiteral("COMMIT TRANSACTION")}));
    EXPECT_EQ(texts.mid(4), QStringList(texts.size() - 4, QStringLiteral("ROLLBACK TRANSACTION")));
    const std::vector<tds::Batch> received = server.receivedBatches();
    EXPECT_EQ(received[0].procedure, QStringLiteral("sp_pkeys"));
    EXPECT_EQ(received[2].procedure, QStringLiteral("sp_executesql"));
    EXPECT_EQ(received[2].parameters,
              (std::vector<tds::Parameter>{{QStringLiteral("@P1"), QStringLiteral("bigint"), qint64(3)},
                                           {QStringLiteral("@P2"), QStringLiteral("nvarchar(4)"), QStringLiteral("Вера")}}));

    // After the commit, the record is gone from both the query and the grid, leaving the second
    // name on row index 1.
    EXPECT_EQ(window->ADOQuerySql.RecordCount(), 2);
    EXPECT_EQ(window->DataGridRes->model()->rowCount(), 2);
    EXPECT_EQ(window->DataGridRes->model()->index(1, 1).data().toString(), QStringLiteral("Борис"));
    EXPECT_TRUE(window->DataGridRes->isVisible());
    EXPECT_EQ(prompts.messageBoxes().size(), 1u);
}

TEST_F(QueryPathTest, OfTwoResultSetsTheFirstIsShown)
{
    // A row count, then two result sets; only the first set, with its single record, is shown.
    server.answer(QStringLiteral("two results"),
                  tds::Reply{tds::RowCount{1},
                             tds::ResultSet{{{QStringLiteral("first"), ColumnType::Int}}, {{qint64(1)}}},
                             tds::ResultSet{{{QStringLiteral("second"), ColumnType::Int}}, {{qint64(2)}, {qint64(3)}}}});
    press(QStringLiteral("two results"));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("first")});
    EXPECT_EQ(window->ADOQuerySql.RecordCount(), 1);
}

TEST_F(QueryPathTest, UnnamedAndRepeatedColumnsGetGeneratedCaptions)
{
    // Unnamed columns are captioned COLUMN plus their 1-based position, and a repeated name gets
    // _1: 1, 2, a, a become COLUMN1, COLUMN2, a, a_1.
    server.answer(QStringLiteral("select 1, 2, 3 as a, 4 as a"),
                  tds::Reply{tds::ResultSet{{{QString(), ColumnType::Int}, {QString(), ColumnType::Int},
                                             {QStringLiteral("a"), ColumnType::Int}, {QStringLiteral("a"), ColumnType::Int}},
                                            {{qint64(1), qint64(2), qint64(3), qint64(4)}}}});
    press(QStringLiteral("select 1, 2, 3 as a, 4 as a"));
    EXPECT_EQ(captions(), QStringList({QStringLiteral("COLUMN1"), QStringLiteral("COLUMN2"), QStringLiteral("a"),
                                       QStringLiteral("a_1")}));
}

TEST_F(QueryPathTest, LinesSeparatedByLoneCarriageReturnsReachTheServerWithCrLf)
{
    // Answered under the CRLF form, because a lone CR is turned into CRLF before sending.
    server.answer(QStringLiteral("--first\r\nselect * from people"), peopleReply());
    window->RunQueryText(QStringLiteral("--first\rselect * from people"));
    EXPECT_EQ(lastReceived(3), browsing(QStringLiteral("--first\r\nselect * from people\r\n")));
    EXPECT_TRUE(window->DataGridRes->isVisible());
}

TEST_F(QueryPathTest, EveryRunReplacesAllColumns)
{
    press(QStringLiteral("select * from people"));
    // Resized and reordered by hand; the next run must drop both changes.
    window->DataGridRes->horizontalHeader()->resizeSection(0, 55);
    window->DataGridRes->horizontalHeader()->moveSection(1, 0);

    press(QStringLiteral("select * from people"));
    ASSERT_EQ(window->DataGridRes->ColumnCount(), 2);
    EXPECT_EQ(window->DataGridRes->Columns(0)->Width(), 200);
    EXPECT_EQ(window->DataGridRes->horizontalHeader()->visualIndex(0), 0);
    EXPECT_EQ(window->DataGridRes->horizontalHeader()->sectionSize(0), 200);
    EXPECT_EQ(captions(), QStringList({QStringLiteral("Номер"), QStringLiteral("Имя")}));
}

TEST_F(QueryPathTest, AFailedReconnectShowsTheErrorBoxAndKeepsTheState)
{
    // Points at port 1 instead of the server's port, so the reconnect fails.
    storeConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Password=secret;User ID=sa;Data Source=127.0.0.1,1"));
    window->MemoRes->setPlainText(QStringLiteral("before"));
    press(QStringLiteral("select * from people"));
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].icon, app::MessageIcon::Stop);
    EXPECT_FALSE(prompts.messageBoxes()[0].text.isEmpty());
    // The panel stays empty: it is not filled when the connect fails.
    EXPECT_TRUE(window->statusPanel()->text().isEmpty());
    EXPECT_EQ(window->MemoRes->toPlainText(), QStringLiteral("before"));
    EXPECT_TRUE(window->MemoRes->isVisible());
    EXPECT_FALSE(window->ADOConnection.Connected());
}

TEST_F(QueryPathTest, TheRunToolButtonBehavesLikeTheQueryButton)
{
    // Blank text through the tool button gets the same refusal as the query button.
    window->reQuery->setPlainText(QStringLiteral("  "));
    window->ToolButton1->click();
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].text, QStringLiteral("Вы забыли написать запрос"));

    window->reQuery->setPlainText(QStringLiteral("select * from people"));
    window->ToolButton1->click();
    EXPECT_TRUE(window->DataGridRes->isVisible());
}

TEST_F(QueryPathTest, TheHiddenCommandButtonExecutesAndReportsWithoutSwitchingTheResultArea)
{
    window->reQuery->setPlainText(QStringLiteral("update people set Имя = Имя"));
    // Called directly: it sends the editor text, reports with the finished box, and leaves the
    // pane visible and empty.
    window->Button6Click(window->Button6);
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].text, Finished);
    EXPECT_TRUE(window->MemoRes->isVisible());
    EXPECT_TRUE(window->MemoRes->toPlainText().isEmpty());
    EXPECT_FALSE(window->ADOQuerySql.Active());
    EXPECT_FALSE(window->statusPanel()->text().isEmpty());
}

TEST_F(QueryPathTest, ACommandGivenDuringTheReadThroughRunsNestedAndEndsTheOuterRun)
{
    server.answer(QStringLiteral("select 1, 2"), tds::Reply{tds::ResultSet{{{QString(), ColumnType::Int}, {QString(), ColumnType::Int}},
                                                                             {{qint64(1), qint64(2)}}}});
    bool nestedRan = false;
    // Fires inside press's read-through and runs a second statement there.
    QTimer::singleShot(0, window.get(), [&] {
        nestedRan = true;
        window->RunQueryText(QStringLiteral("select 1, 2"));
    });
    press(QStringLiteral("select * from people"));

    EXPECT_TRUE(nestedRan);
    // The nested run's batches follow the outer run's, and the grid ends up showing the nested
    // result: two unnamed columns, one record.
    EXPECT_EQ(lastReceived(6), browsing(QStringLiteral("select * from people\r\n")) + browsing(QStringLiteral("select 1, 2\r\n")));
    EXPECT_EQ(captions(), QStringList({QStringLiteral("COLUMN1"), QStringLiteral("COLUMN2")}));
    EXPECT_EQ(window->ADOQuerySql.RecordCount(), 1);
    EXPECT_TRUE(window->DataGridRes->isVisible());
}

TEST_F(QueryPathTest, WorkLeftDuringTheReadThroughRunsNestedBeforeTheColumnsAreReplaced)
{
    // 20000 rows of the ten-column benchmark result, long enough for the read-through to cross
    // event-loop passes.
    server.answer(QStringLiteral("select * from big"), tds::Reply{tds::benchmarkResult(20000)});
    press(QStringLiteral("select * from people"));

    // A pass early in the read-through leaves new work behind, as a click given meanwhile would.
    bool running = false;
    bool ranInsideTheRun = false;
    int recordSeen = 0;
    QStringList captionsSeen;
    // The timer only posts a queued call, so the check runs on a later pass of the loop, while the
    // read-through is under way.
    QTimer::singleShot(0, window.get(), [&] {
        QMetaObject::invokeMethod(
            window.get(),
            [&] {
                ranInsideTheRun = running;
                recordSeen = window->ADOQuerySql.RecNo();
                captionsSeen = captions();
            },
            Qt::QueuedConnection);
    });
    running = true;
    press(QStringLiteral("select * from big"));
    running = false;

    EXPECT_TRUE(ranInsideTheRun);
    // By then the read-through has moved past the first record but still shows the previous
    // result's columns.
    EXPECT_GT(recordSeen, 1);
    EXPECT_EQ(captionsSeen, QStringList({QStringLiteral("Номер"), QStringLiteral("Имя")}));
    // The outer run still finishes, on its last record, with the ten new columns.
    EXPECT_EQ(window->ADOQuerySql.RecNo(), 20000);
    EXPECT_EQ(captions().size(), 10);
}

// Types the text into the emptied editor key by key: a line feed is Return, a line separator Shift+Return.
void typeIntoEditor(QTextEdit* editor, const QString& text)
{
    editor->clear();
    editor->setFocus();
    // Any other character goes in as its own key click.
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(editor, Qt::Key_Return);
        else if (c == QChar::LineSeparator)
            QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
        else
            QTest::keyClicks(editor, QString(c));
    }
}

struct TypedCase {
    const char* name;
    QString typed;
    // What the server must receive: blanks trimmed from both ends, every line ending turned into
    // CRLF, the text otherwise intact.
    QString received;
};

void PrintTo(const TypedCase& c, std::ostream* out)
{
    *out << c.name;
}

class TypedStatementTest : public QueryPathTest, public ::testing::WithParamInterface<TypedCase> {
protected:
    void SetUp() override
    {
        QueryPathTest::SetUp();
        // Every batch gets a result with one column and one row, so any typed text produces a
        // grid.
        server.setHandler([](const tds::Batch&) {
            return std::optional<tds::Reply>(tds::Reply{tds::ResultSet{{{QStringLiteral("one"), ColumnType::Int}}, {{qint64(1)}}}});
        });
    }
};

TEST_P(TypedStatementTest, TheQueryButtonSendsTheStatementAsTyped)
{
    const TypedCase& c = GetParam();
    typeIntoEditor(window->reQuery, c.typed);
    window->bQuery->click();
    // The query button sends the statement wrapped like any browsed run, so the comparison uses
    // the last three texts.
    EXPECT_EQ(lastOf(server.receivedTexts(), 3), browsing(c.received));
    EXPECT_TRUE(window->DataGridRes->isVisible());
}

TEST_P(TypedStatementTest, TheCommandButtonSendsTheStatementAsTyped)
{
    const TypedCase& c = GetParam();
    typeIntoEditor(window->reQuery, c.typed);
    window->Button6Click(window->Button6);
    // The command button sends the statement with no wrapping, so the last text received is the
    // statement itself.
    EXPECT_EQ(server.receivedTexts().last(), c.received);
    EXPECT_EQ(prompts.messageBoxes().size(), 1u);
}

// U+00A0 sorts above the blank, so trimming leaves it in place at either end.
INSTANTIATE_TEST_SUITE_P(
    TypedTexts, TypedStatementTest,
    ::testing::Values(TypedCase{"NonBreakingSpaceInAString", u"select 'a\u00A0b'"_s, u"select 'a\u00A0b'\r\n"_s},
                      TypedCase{"TrailingNonBreakingSpace", u"select 1\u00A0"_s, u"select 1\u00A0\r\n"_s},
                      TypedCase{"LeadingNonBreakingSpaceAfterBlanks", u"  \u00A0select 2 \n"_s, u"\u00A0select 2\r\n"_s},
                      TypedCase{"LinesEndedByReturnAndShiftReturn", u"select 'x\u00A0'\nfrom t\u2028where 1 = 1"_s,
                                u"select 'x\u00A0'\r\nfrom t\r\nwhere 1 = 1\r\n"_s}),
    [](const ::testing::TestParamInfo<TypedCase>& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
