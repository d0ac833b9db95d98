#include "tds/test/StandInFixture.h"

#include "tds/DemoDatabase.h"

namespace tds::test {
namespace {

class Session : public StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        server.answer(u"select 1"_s, Reply{ResultSet{{{u"one"_s, ColumnType::Int}}, {{qint64(1)}}}});
    }

    // True when "select 1" runs and gives 1 on the connection.
    static bool answersSelectOne(OdbcConnection& connection)
    {
        OdbcStatement statement(connection);
        if (statement.execute(u"select 1"_s) != SQL_SUCCESS)
            return false;
        return statement.fetchAllText() == std::vector<TextRow>{{u"1"_s}};
    }
};

TEST_F(Session, RecordsEachBatchExactlyWithItsUserDatabaseAndConnection)
{
    // Leading blanks, CRLF and a tab are kept, so the recorded text must match exactly, not the
    // trimmed form that rules match on.
    const QString text = u"  select *\r\nfrom [Товары]\r\n\twhere 1 = 1\r\n"_s;
    server.answer(text, Reply{DoneWithoutCount{}});
    OdbcConnection first, second;
    connect(first);
    connect(second, u"master"_s);
    OdbcStatement(first).execute(text);
    OdbcStatement(second).execute(u"select 1"_s);

    const auto batches = server.receivedBatches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].text, text);
    EXPECT_EQ(batches[0].user, u"sa"_s);
    EXPECT_EQ(batches[0].database, demoDatabase);
    // Connections are numbered by login order: first gets 1, second gets 2.
    EXPECT_EQ(batches[0].connection, 1);
    EXPECT_EQ(batches[1].database, u"master"_s);
    EXPECT_EQ(batches[1].connection, 2);
    EXPECT_EQ(server.receivedTexts(), (QStringList{text, u"select 1"_s}));

    server.clearReceivedBatches();
    EXPECT_TRUE(server.receivedBatches().empty());
}

TEST_F(Session, UseSwitchesTheCurrentDatabase)
{
    OdbcConnection connection;
    connect(connection, u"master"_s);
    OdbcStatement statement(connection);
    // With no rule for use, the built-in handling answers. The lowercase name matches "Склад", the
    // message spells it as the database list does, and the call gives one info record.
    EXPECT_EQ(statement.execute(u"use [склад]"_s), SQL_SUCCESS_WITH_INFO);
    const auto records = statement.diagnostics();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].native, 5701);
    EXPECT_EQ(records[0].text, u"[FreeTDS][SQL Server]Changed database context to 'Склад'."_s);
    EXPECT_EQ(connection.currentCatalog(), demoDatabase);
    OdbcStatement(connection).execute(u"select 1"_s);
    EXPECT_EQ(server.receivedBatches().back().database, demoDatabase);
}

TEST_F(Session, UseOfAMissingDatabaseFailsAndKeepsTheCurrentOne)
{
    OdbcConnection connection;
    connect(connection);
    OdbcStatement statement(connection);
    EXPECT_EQ(statement.execute(u"use Нет"_s), SQL_ERROR);
    const auto records = statement.diagnostics();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].native, 911);
    EXPECT_EQ(records[0].text,
              u"[FreeTDS][SQL Server]Database 'Нет' does not exist. Make sure that the name is entered correctly."_s);
    // A failed use leaves the connection on the database it logged into.
    EXPECT_EQ(connection.currentCatalog(), demoDatabase);
}

TEST_F(Session, AScriptedUseReplacesTheBuiltInOne)
{
    // A rule for the use text takes precedence over the built-in handling, so the scripted error
    // comes back and the database stays.
    server.answer(u"use master"_s, Reply{ServerError{.number = 916, .cls = 14, .text = u"Нет доступа."_s}});
    OdbcConnection connection;
    connect(connection);
    OdbcStatement statement(connection);
    EXPECT_EQ(statement.execute(u"use master"_s), SQL_ERROR);
    EXPECT_EQ(connection.currentCatalog(), demoDatabase);
}

TEST_F(Session, ATimedOutStatementLeavesTheConnectionUsable)
{
    Reply slow{ResultSet{{{u"late"_s, ColumnType::Int}}, {{qint64(1)}}}};
    // The reply waits 60 seconds against a 1-second query timeout, so the driver reports HYT00
    // first.
    slow.delay = std::chrono::seconds(60);
    server.answer(u"waitfor delay '00:01'"_s, slow);
    OdbcConnection connection;
    connect(connection);
    OdbcStatement statement(connection);
    ASSERT_EQ(statement.setQueryTimeout(1), SQL_SUCCESS);

    EXPECT_EQ(statement.execute(u"waitfor delay '00:01'"_s), SQL_ERROR);
    const auto records = statement.diagnostics();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].state, u"HYT00"_s);
    EXPECT_TRUE(answersSelectOne(connection));
}

TEST_F(Session, ClosingACursorEarlyCancelsTheRestOfALargeResult)
{
    // After only the first of a million rows, closeCursor must stop the rest so that select 1 gets
    // through.
    server.answer(u"select * from big"_s, Reply{benchmarkResult(1'000'000)});
    OdbcConnection connection;
    connect(connection);
    OdbcStatement statement(connection);
    ASSERT_EQ(statement.execute(u"select * from big"_s), SQL_SUCCESS);
    ASSERT_EQ(statement.fetch(), SQL_SUCCESS);
    EXPECT_EQ(statement.text(1), std::optional<QString>(u"1"_s));
    EXPECT_EQ(statement.closeCursor(), SQL_SUCCESS);
    EXPECT_TRUE(answersSelectOne(connection));
}

TEST_F(Session, ADroppedLinkEndsTheResultWithAnError)
{
    ResultSet numbers{{{u"n"_s, ColumnType::Int}}};
    // Ten rows with the link dropped after three. The loop stops at the first fetch that is not
    // SQL_SUCCESS, and the cap of 20 ends it if the drop never comes.
    for (qint64 n = 1; n <= 10; ++n)
        numbers.rows.push_back({n});
    Reply dropping{numbers};
    dropping.dropLinkAfterRows = 3;
    server.answer(u"select n"_s, dropping);
    OdbcConnection connection;
    connect(connection);
    OdbcStatement statement(connection);
    ASSERT_EQ(statement.execute(u"select n"_s), SQL_SUCCESS);

    int rows = 0;
    SQLRETURN rc = SQL_SUCCESS;
    while (rows < 20 && (rc = statement.fetch()) == SQL_SUCCESS)
        ++rows;
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(rc, SQL_ERROR);
    const auto records = statement.diagnostics();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].native, 20017);
    EXPECT_EQ(records[0].text, u"[FreeTDS][SQL Server]Unexpected EOF from the server"_s);

    // Unlike the timeout and cursor cases, the connection no longer answers after the drop.
    EXPECT_FALSE(answersSelectOne(connection));
}

// The first connection leaves a large result half read while the second one works.
TEST_F(Session, ConnectionsAreServedAtTheSameTime)
{
    server.answer(u"select * from big"_s, Reply{benchmarkResult(1'000'000)});
    OdbcConnection streaming, other;
    connect(streaming);
    connect(other);
    OdbcStatement big(streaming);
    ASSERT_EQ(big.execute(u"select * from big"_s), SQL_SUCCESS);
    ASSERT_EQ(big.fetch(), SQL_SUCCESS);

    OdbcStatement quick(other);
    // The timeout makes the second connection fail rather than hang if only the first one were
    // served.
    ASSERT_EQ(quick.setQueryTimeout(20), SQL_SUCCESS);
    ASSERT_EQ(quick.execute(u"select 1"_s), SQL_SUCCESS);
    EXPECT_EQ(quick.fetchAllText(), (std::vector<TextRow>{{u"1"_s}}));

    ASSERT_EQ(big.fetch(), SQL_SUCCESS);
    EXPECT_EQ(big.text(1), std::optional<QString>(u"2"_s));
}

TEST_F(Session, TheHandlerAnswersWhatNoRuleMatchesAndSeesTheDatabase)
{
    // Anything else gets nullopt and is left to the rules. The reply's row is the batch's recorded
    // database, so it reads back as demoDatabase.
    server.setHandler([](const Batch& batch) -> std::optional<Reply> {
        if (!batch.text.startsWith(u"select db_name()"_s))
            return std::nullopt;
        return Reply{ResultSet{{{u"CurDb"_s, ColumnType::NVarChar, 128}}, {{batch.database}}}};
    });
    OdbcConnection connection;
    connect(connection);
    OdbcStatement statement(connection);
    ASSERT_EQ(statement.execute(u"select db_name() as CurDb"_s), SQL_SUCCESS);
    EXPECT_EQ(statement.fetchAllText(), (std::vector<TextRow>{{demoDatabase}}));
    EXPECT_TRUE(answersSelectOne(connection));
}

TEST_F(Session, RulesMatchByTrimmedTextPatternOrPredicateInTheOrderAdded)
{
    // The regular expression is added before the other two rules, so both updates get 7, and the
    // exact rule's 9 never appears. The delete falls to the predicate and gives 8. The select
    // wrapped in CRLF and spaces matches SetUp's select 1 once trimmed.
    server.answerMatching(QRegularExpression(u"^update "_s), Reply{RowCount{7}});
    server.answerWhen([](const Batch& batch) { return batch.text.contains(u"Товары"_s); }, Reply{RowCount{8}});
    server.answer(u"update Товары set a = 1"_s, Reply{RowCount{9}});
    OdbcConnection connection;
    connect(connection);
    for (const auto& [sql, expected] : std::vector<std::pair<QString, SQLLEN>>{
             {u"update Клиенты set a = 1"_s, 7},
             {u"update Товары set a = 1"_s, 7},
             {u"delete from Товары"_s, 8},
             {u"\r\n select 1 \r\n"_s, 1}}) {
        OdbcStatement statement(connection);
        ASSERT_EQ(statement.execute(sql), SQL_SUCCESS) << sql.toStdString();
        // A result set is read first so that rowCount reports its rows: 1 for select 1.
        if (statement.columnCount() > 0)
            statement.fetchAllText();
        EXPECT_EQ(statement.rowCount(), expected) << sql.toStdString();
    }
}

} // namespace
} // namespace tds::test
