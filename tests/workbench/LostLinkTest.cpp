#include "StandInWindow.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace Qt::StringLiterals;
using app::ScriptedPrompts;
using tds::ColumnType;

// The handler compares whole batch texts, so these constants must match exactly what the window
// sends, including the trailing CRLF.
const QString CurrentDatabaseQuery = u"select db_name() as CurDb\r\n"_s;
const QString DatabaseListQuery = u"SELECT [name] FROM master..sysdatabases\r\n"_s;

// A command given after the server dropped the link and came back, and whether it then did its work.
struct NextCommandCase {
    const char* name;
    std::function<void(TfrmQA&)> give;
    std::function<bool(const TfrmQA&)> done;
};

void PrintTo(const NextCommandCase& c, std::ostream* out)
{
    *out << c.name;
}

// True only when the grid is shown over an active query with exactly one column, which is the
// shape of every reply the handler gives.
bool resultShown(const TfrmQA& window)
{
    return window.DataGridRes->isVisible() && window.ADOQuerySql.Active() && window.ADOQuerySql.FieldCount() == 1;
}

// The server answers every statement with one row, "master", in the column the statement asks for, except
// "select many", whose link it drops in the middle of the result.
class LostLink : public StandInWindow, public ::testing::WithParamInterface<NextCommandCase> {
protected:
    void SetUp() override
    {
        StandInWindow::SetUp();
        // Rows are generated on demand, with id set to the row's index. Since the link drops after
        // 10 of the 100000 rows, the result is always cut off mid-stream.
        tds::GeneratedResultSet many{{{u"id"_s, ColumnType::Int}}, 100000,
                                     [](std::uint64_t index, tds::Row& row) { row[0] = qint64(index); }};
        tds::Reply dropping{{many}};
        dropping.dropLinkAfterRows = 10;
        // The fixed answer for "select many" is registered before the general handler, which
        // serves every other text.
        server.answer(u"select many"_s, dropping);
        server.setHandler([](const tds::Batch& batch) {
            // The column name follows the statement, so code that reads a column by name, such as
            // CurDb or name, finds it.
            const QString column = batch.text == DatabaseListQuery  ? u"name"_s
                                   : batch.text == CurrentDatabaseQuery ? u"CurDb"_s
                                                                    : u"answer"_s;
            return std::optional(tds::Reply{tds::ResultSet{{{column, ColumnType::NVarChar, 20}}, {{u"master"_s}}}});
        });
    }

    // The server drops the link during a result and is started again on the same port.
    void loseTheLink()
    {
        press(u"select many"_s);
        // The dropped result must show up as text in the message pane before the test goes on.
        ASSERT_TRUE(window->MemoRes->isVisible());
        ASSERT_FALSE(window->MemoRes->toPlainText().isEmpty());
        // The port is kept so the restarted server can be reached at the same address the window
        // connected to.
        const quint16 port = server.port();
        server.stop();
        ASSERT_TRUE(server.start(port));
        // Prompts from the failed statement are cleared, so the later check covers only the next
        // command.
        prompts.clear();
    }
};

TEST_P(LostLink, TheNextCommandReconnectsFromTheStoredStringWithoutTheDialog)
{
    loseTheLink();
    EXPECT_FALSE(window->ADOConnection.Connected());

    GetParam().give(*window);
    EXPECT_TRUE(GetParam().done(*window));
    EXPECT_TRUE(prompts.shown().empty()) << "neither the data-link dialog nor a box";
    EXPECT_TRUE(window->ADOConnection.Connected());
    // Two logins: the original connection and the silent reconnect.
    EXPECT_EQ(server.loginCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LostLink,
    ::testing::Values(
        NextCommandCase{"QueryButton", [](TfrmQA& window) {
                            window.reQuery->setPlainText(u"select 1 as answer"_s);
                            window.bQuery->click();
                        },
                        resultShown},
        NextCommandCase{"CannedStatement", [](TfrmQA& window) { window.tbName->click(); }, resultShown},
        NextCommandCase{"DatabaseDropDown",
                        [](TfrmQA& window) {
                            // Opening the popup is what fills the database menu. It is hidden
                            // right away, and the done check reads its items.
                            window.pmDB->popup(window.mapToGlobal(QPoint(20, 20)));
                            window.pmDB->hide();
                        },
                        [](const TfrmQA& window) {
                            return window.pmDB->actions().size() == 1 && window.pmDB->actions()[0]->text() == u"master"_s;
                        }}),
    [](const ::testing::TestParamInfo<NextCommandCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(LostLink, TheLostLinkIsReportedInThePaneAsAnyFailedStatement)
{
    // The connection is made first, so the failure comes from the dropped result and not from a
    // failed login.
    connectNow();
    press(u"select many"_s);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_FALSE(window->DataGridRes->isVisible());
    // The drop is reported as plain text in the pane, with no message box, and it leaves the query
    // closed and the connection marked as disconnected.
    EXPECT_EQ(window->MemoRes->toPlainText(), u"Unexpected EOF from the server"_s);
    EXPECT_FALSE(window->ADOQuerySql.Active());
    EXPECT_FALSE(window->ADOConnection.Connected());
}

} // namespace
