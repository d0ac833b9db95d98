/*
 * Starts a long read-through of a 20000-row result, gives a second command through the window from
 * a zero-delay timer that fires inside that run, and then checks what the result area and the
 * message boxes end up showing. SetUp answers the big select by its text and gives every other
 * batch to a handler that returns the case's reply, so the nested command's statement gets
 * NestedCase::answer. Each NestedCase holds the command as a function on the window, that reply,
 * and the grid or pane state to expect. The running flag around press shows whether the timer
 * really fired while the outer run was still under way.
 */
#include "StandInWindow.h"
#include "tds/DemoDatabase.h"
#include "untPwd.h"

#include <QAction>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace Qt::StringLiterals;
using tds::ColumnType;

// The outer run's statement, answered by text in SetUp with the full benchmark result.
const QString BigResult = u"select * from big"_s;
// The test asserts that the timer ran inside press, so the read-through of this many rows must
// pass through the event loop before it ends.
constexpr int BigRows = 20000;
const QString Finished = u"Выполнение команды завершено"_s;

// Builds the benchmark result with zero rows, so only its header is made. EmptyEditor expects
// these captions because its outer run finishes undisturbed.
QStringList bigResultColumns()
{
    QStringList names;
    // Takes the names in column order, matching the grid's caption order.
    for (const tds::Column& column : tds::benchmarkResult(0).columns)
        names << column.name;
    return names;
}

void pressCurrentDatabase(TfrmQA& window)
{
    window.tbName->click();
}

void pressWithEmptyEditor(TfrmQA& window)
{
    // Clearing first makes the click meet an empty editor, so the command is refused before any
    // statement goes out.
    window.reQuery->clear();
    window.bQuery->click();
}

void applyPassword(TfrmQA& window)
{
    // frmPwd is dereferenced right after this trigger, so it must be non-null by then.
    window.N9->trigger();
    frmPwd->edUser->setText(u"sa"_s);
    frmPwd->edPwd->setText(u"new"_s);
    frmPwd->bbOk->click();
}

// A command given while a long result is read through, what the server answers to its statement, and what
// the result area shows once the interrupted run has ended.
struct NestedCase {
    const char* name;
    std::function<void(TfrmQA&)> give;
    // The handler returns this for every batch it receives. EmptyEditor leaves it empty because
    // its command sends no statement.
    tds::Reply answer;
    bool gridShown;
    QString pane;        // when the grid is hidden
    QStringList columns; // when the grid is shown
    int records;         // when the grid is shown
    // Compared in order against every box shown during both runs, not only the nested one.
    QStringList boxes;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const NestedCase& c, std::ostream* out)
{
    *out << c.name;
}

class NestedRun : public StandInWindow, public ::testing::WithParamInterface<NestedCase> {
protected:
    void SetUp() override
    {
        StandInWindow::SetUp();
        server.answer(BigResult, tds::Reply{tds::benchmarkResult(BigRows)});
        // The lambda captures a copy of the reply, so it stays valid for as long as the server
        // keeps the handler.
        server.setHandler([answer = GetParam().answer](const tds::Batch&) { return std::optional(answer); });
    }

    void TearDown() override
    {
        // The password cases may leave a dialog behind, or none at all; deleting a null pointer
        // does nothing.
        delete frmPwd;
        StandInWindow::TearDown();
    }

    QStringList captions() const
    {
        QStringList names;
        for (int i = 0; i < window->DataGridRes->ColumnCount(); ++i)
            names << window->DataGridRes->Columns(i)->Caption();
        return names;
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto& box : prompts.messageBoxes())
            texts << box.text;
        return texts;
    }
};

TEST_P(NestedRun, ShowsTheOutcomeOfTheLastRunThatSentAStatement)
{
    const NestedCase& c = GetParam();
    bool running = false;
    bool ranInsideTheRun = false;
    // A zero-delay timer fires only once the event loop runs, and running is true only while press
    // is under way. So ranInsideTheRun is set only if the nested command came in the middle of the
    // outer run.
    QTimer::singleShot(0, window.get(), [&] {
        ranInsideTheRun = running;
        c.give(*window);
    });
    running = true;
    press(BigResult);
    running = false;

    // ASSERT stops the test here, because the checks below mean nothing if the command ran after
    // the outer run.
    ASSERT_TRUE(ranInsideTheRun);
    EXPECT_EQ(boxTexts(), c.boxes);
    // Together with the next check, this requires that exactly one of the grid and the pane is
    // visible once both runs are over.
    EXPECT_EQ(window->DataGridRes->isVisible(), c.gridShown);
    EXPECT_NE(window->MemoRes->isVisible(), c.gridShown);
    if (c.gridShown) {
        EXPECT_EQ(captions(), c.columns);
        EXPECT_EQ(window->ADOQuerySql.RecordCount(), c.records);
    } else {
        EXPECT_EQ(window->MemoRes->toPlainText(), c.pane);
        // A hidden grid must also leave the query closed, not holding the outer run's rows.
        EXPECT_FALSE(window->ADOQuerySql.Active());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NestedRun,
    ::testing::Values(
        NestedCase{"CurrentDatabaseRefused", pressCurrentDatabase,
                   tds::Reply{tds::ServerError{229, 5, 14, u"The SELECT permission was denied."_s}}, false,
                   u"The SELECT permission was denied."_s, {}, 0, {}},
        NestedCase{"CurrentDatabaseAnswered", pressCurrentDatabase,
                   tds::Reply{tds::ResultSet{{{u"DB_NAME"_s, ColumnType::NVarChar, 128}, {u"SERVER"_s, ColumnType::NVarChar, 128}},
                                             {{u"master"_s, u"STAND-IN"_s}}}},
                   true, {}, {u"DB_NAME"_s, u"SERVER"_s}, 1, {}},
        NestedCase{"PasswordRefused", applyPassword,
                   tds::Reply{tds::ServerError{15151, 1, 16, u"Cannot alter the login 'sa'."_s}}, false,
                   u"Cannot alter the login 'sa'."_s, {}, 0, {}},
        NestedCase{"PasswordChanged", applyPassword, tds::Reply{tds::DoneWithoutCount{}}, false,
                   u"Выполнен запрос не возвращающий данные."_s, {}, 0, {Finished}},
        // Refused before it reaches the query path's statement, it leaves the interrupted run to end as usual.
        NestedCase{"EmptyEditor", pressWithEmptyEditor, {}, true, {}, bigResultColumns(), BigRows,
                   {u"Вы забыли написать запрос"_s}}),
    [](const ::testing::TestParamInfo<NestedCase>& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
