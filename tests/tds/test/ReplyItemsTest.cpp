/*
 * Checks how each kind of scripted reply item reaches an ODBC client: row counts, a done item
 * without a count, result sets, server errors, info messages, several results in one reply, and a
 * value that does not fit its column. Most tests script a reply for the batch "go" and walk it
 * with runAndWalk, then compare each SeenResult step with what the driver should report.
 */
#include "tds/test/StandInFixture.h"

namespace tds::test {
namespace {

// What the client saw of one result: the call that reached it (SQLExecDirect for the first,
// SQLMoreResults after), its columns, rows, row count and diagnostics.
struct SeenResult {
    SQLRETURN rc = SQL_SUCCESS;
    SQLSMALLINT columns = 0;
    std::vector<TextRow> rows;
    SQLLEN rowCount = 0;
    std::vector<Diagnostic> diagnostics;
};

// Runs the statement and walks every result up to SQL_NO_DATA, which ends the list.
std::vector<SeenResult> runAndWalk(OdbcStatement& statement, const QString& sql)
{
    std::vector<SeenResult> seen;
    SQLRETURN rc = statement.execute(sql);
    // The cap of 20 stops the walk if moreResults never reaches SQL_NO_DATA. The SQL_NO_DATA step
    // is recorded too, so a reply with one result gives two entries.
    for (int result = 0; result < 20; ++result) {
        SeenResult current;
        current.rc = rc;
        // Diagnostics are read right after the call that produced them, since ODBC clears a
        // statement's records on its next call.
        current.diagnostics = statement.diagnostics();
        if (rc == SQL_NO_DATA) {
            seen.push_back(current);
            break;
        }
        // A failed step keeps zero columns and no rows, and the walk still asks for more results
        // after it.
        if (SQL_SUCCEEDED(rc)) {
            current.columns = statement.columnCount();
            if (current.columns > 0)
                current.rows = statement.fetchAllText();
            // The count is read after the rows, because a result set reports its row count once
            // its rows are read.
            current.rowCount = statement.rowCount();
        }
        seen.push_back(current);
        rc = statement.moreResults();
    }
    return seen;
}

const Column idColumn{u"Номер"_s, ColumnType::Int};
const Column nameColumn{u"Имя"_s, ColumnType::NVarChar, 30};

ResultSet people()
{
    return ResultSet{{idColumn, nameColumn}, {{qint64(1), u"Анна"_s}, {qint64(2), Null{}}}};
}

// How people() reads back as text: the int as digits, and the Null as an absent value.
const std::vector<TextRow> peopleRows = {{u"1"_s, u"Анна"_s}, {u"2"_s, std::nullopt}};

class ReplyItems : public StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        connect(connection);
    }

    std::vector<SeenResult> run(Reply reply)
    {
        // Each test scripts one reply under "go" and runs it on a fresh statement.
        server.answer(u"go"_s, std::move(reply));
        OdbcStatement statement(connection);
        return runAndWalk(statement, u"go"_s);
    }

    OdbcConnection connection;
};

TEST_F(ReplyItems, ARowCountIsAResultWithoutColumns)
{
    const auto seen = run(Reply{RowCount{5}});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].rc, SQL_SUCCESS);
    EXPECT_EQ(seen[0].columns, 0);
    EXPECT_EQ(seen[0].rowCount, 5);
    EXPECT_EQ(seen[1].rc, SQL_NO_DATA);
}

TEST_F(ReplyItems, DoneWithoutCountGivesNoData)
{
    OdbcStatement statement(connection);
    server.answer(u"create table t (a int)"_s, Reply{DoneWithoutCount{}});
    // A done item without a count yields no result: execute gives SQL_NO_DATA and the row count is
    // -1.
    EXPECT_EQ(statement.execute(u"create table t (a int)"_s), SQL_NO_DATA);
    EXPECT_EQ(statement.rowCount(), -1);
}

TEST_F(ReplyItems, AResultSetCountsItsRowsOnceRead)
{
    const auto seen = run(Reply{people()});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].rc, SQL_SUCCESS);
    EXPECT_EQ(seen[0].columns, 2);
    EXPECT_EQ(seen[0].rows, peopleRows);
    EXPECT_EQ(seen[0].rowCount, 2);
}

TEST_F(ReplyItems, AnEmptyResultSetHasColumnsAndNoRows)
{
    const auto seen = run(Reply{ResultSet{{idColumn}}});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].rc, SQL_SUCCESS);
    EXPECT_EQ(seen[0].columns, 1);
    EXPECT_TRUE(seen[0].rows.empty());
    EXPECT_EQ(seen[0].rowCount, 0);
}

// sqlState is the SQLSTATE the driver should report for that number and class.
struct ErrorCase {
    qint32 number;
    quint8 cls;
    const char* sqlState;
};

// Names each case by its error number in googletest output.
void PrintTo(const ErrorCase& c, std::ostream* out)
{
    *out << c.number;
}

class ServerErrors : public ReplyItems, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ServerErrors, CarryNumberStateAndText)
{
    const ErrorCase& c = GetParam();
    const QString text = u"Ошибка номер %1."_s.arg(c.number);
    const auto seen = run(Reply{ServerError{.number = c.number, .state = 2, .cls = c.cls, .text = text}});
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].rc, SQL_ERROR);
    ASSERT_FALSE(seen[0].diagnostics.empty());
    EXPECT_EQ(seen[0].diagnostics[0].state, QString::fromLatin1(c.sqlState));
    EXPECT_EQ(seen[0].diagnostics[0].native, c.number);
    EXPECT_EQ(seen[0].diagnostics[0].text, u"[FreeTDS][SQL Server]"_s + text);
}

INSTANTIATE_TEST_SUITE_P(ByNumber, ServerErrors,
                         ::testing::Values(ErrorCase{208, 16, "42S02"}, ErrorCase{102, 15, "42000"},
                                           ErrorCase{8134, 16, "22012"}, ErrorCase{50000, 16, "42000"}));

TEST_F(ReplyItems, AnInfoBeforeAResultComesWithIt)
{
    const auto seen = run(Reply{Info{.number = 50001, .text = u"Внимание"_s}, people()});
    ASSERT_EQ(seen.size(), 2u);
    // An info before a result set makes that step succeed with info, with state 01000 and the
    // message's number; the rows still follow.
    EXPECT_EQ(seen[0].rc, SQL_SUCCESS_WITH_INFO);
    ASSERT_EQ(seen[0].diagnostics.size(), 1u);
    EXPECT_EQ(seen[0].diagnostics[0].state, u"01000"_s);
    EXPECT_EQ(seen[0].diagnostics[0].native, 50001);
    EXPECT_EQ(seen[0].diagnostics[0].text, u"[FreeTDS][SQL Server]Внимание"_s);
    EXPECT_EQ(seen[0].rows, peopleRows);
}

TEST_F(ReplyItems, APrintAloneIsNumberZero)
{
    OdbcStatement statement(connection);
    server.answer(u"print 'Привет'"_s, Reply{Info{.number = 0, .text = u"Привет"_s}});
    EXPECT_EQ(statement.execute(u"print 'Привет'"_s), SQL_SUCCESS_WITH_INFO);
    const auto records = statement.diagnostics();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].state, u"01000"_s);
    EXPECT_EQ(records[0].native, 0);
    EXPECT_EQ(records[0].text, u"[FreeTDS][SQL Server]Привет"_s);
}

TEST_F(ReplyItems, SeveralResultsArriveInOrder)
{
    const ResultSet second{{{u"Итого"_s, ColumnType::Decimal, 0, 10, 2}}, {{u"12.5"_s}}};
    // Three items give three results, and a fourth step ends the walk. The decimal 12.5 reads back
    // with two decimal places as 12.50.
    const auto seen = run(Reply{people(), RowCount{3}, second});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].rows, peopleRows);
    EXPECT_EQ(seen[1].rc, SQL_SUCCESS);
    EXPECT_EQ(seen[1].columns, 0);
    EXPECT_EQ(seen[1].rowCount, 3);
    EXPECT_EQ(seen[2].rc, SQL_SUCCESS);
    EXPECT_EQ(seen[2].rows, (std::vector<TextRow>{{u"12.50"_s}}));
    EXPECT_EQ(seen[3].rc, SQL_NO_DATA);
}

TEST_F(ReplyItems, AnErrorAfterTheFirstResultFailsMoreResults)
{
    const auto seen = run(Reply{people(), ServerError{.number = 8134, .text = u"Divide by zero error encountered."_s}});
    // The walk may go on after the failing SQLMoreResults, so only the first two steps are
    // checked.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].rc, SQL_SUCCESS);
    EXPECT_EQ(seen[0].rows, peopleRows);
    EXPECT_EQ(seen[1].rc, SQL_ERROR);
    ASSERT_FALSE(seen[1].diagnostics.empty());
    EXPECT_EQ(seen[1].diagnostics[0].native, 8134);
}

TEST_F(ReplyItems, ABatchWithoutAScriptedReplyFails)
{
    OdbcStatement statement(connection);
    EXPECT_EQ(statement.execute(u"select nothing"_s), SQL_ERROR);
    const auto records = statement.diagnostics();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].native, 50000);
    EXPECT_EQ(records[0].text, u"[FreeTDS][SQL Server]No reply is scripted for this batch: select nothing"_s);
}

TEST_F(ReplyItems, AValueThatDoesNotFitItsColumnFailsTheBatch)
{
    // An int column gets text. The failure is not tied to one step, so every step's diagnostics
    // are scanned for the message naming the column and its expected qint64.
    const auto seen = run(Reply{ResultSet{{idColumn}, {{u"не число"_s}}}});
    ASSERT_FALSE(seen.empty());
    bool reported = false;
    for (const SeenResult& result : seen) {
        for (const Diagnostic& record : result.diagnostics)
            reported = reported || record.text.contains(u"column 'Номер' (int): takes qint64"_s);
    }
    EXPECT_TRUE(reported);
}

} // namespace
} // namespace tds::test
