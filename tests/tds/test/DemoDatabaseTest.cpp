/*
 * Runs statements against the tables installDemoDatabase sets up and compares only the first
 * column of every row. This pins the answers' row order and names without restating every column.
 */
#include "tds/test/StandInFixture.h"

#include "tds/DemoDatabase.h"

namespace tds::test {
namespace {

struct DemoCase {
    QString statement;
    std::vector<TextRow> firstColumn;
};

void PrintTo(const DemoCase& c, std::ostream* out)
{
    *out << c.statement.toStdString();
}

class DemoDatabase : public StandInTest, public ::testing::WithParamInterface<DemoCase> {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        installDemoDatabase(server);
    }
};

TEST_P(DemoDatabase, AnswersTheWorkbenchsListsAndPreviews)
{
    OdbcConnection connection;
    connect(connection);
    OdbcStatement statement(connection);
    // SQL_SUCCEEDED, so SQL_SUCCESS_WITH_INFO also passes.
    ASSERT_TRUE(SQL_SUCCEEDED(statement.execute(GetParam().statement)));
    std::vector<TextRow> first;
    for (const TextRow& row : statement.fetchAllText())
        first.push_back({row.at(0)});
    EXPECT_EQ(first, GetParam().firstColumn);
}

// Statements end in CRLF and vary in case and brackets. top 100 of Товары gives its 3 rows; top 2
// of big gives the first two generated rows.
INSTANTIATE_TEST_SUITE_P(
    Table, DemoDatabase,
    ::testing::Values(DemoCase{u"select db_name() as CurDb\r\n"_s, {{u"Склад"_s}}},
                      DemoCase{u"SELECT [name] FROM master..sysdatabases\r\n"_s, {{u"master"_s}, {u"tempdb"_s}, {u"Склад"_s}}},
                      DemoCase{u"select TABLE_NAME from INFORMATION_SCHEMA.TABLES order by Table_Name asc\r\n"_s,
                               {{u"big"_s}, {u"Клиенты"_s}, {u"Товары"_s}}},
                      DemoCase{u"select top 100 * from [Товары]\r\n"_s, {{u"1"_s}, {u"2"_s}, {u"3"_s}}},
                      DemoCase{u"select top 2 * from [big]\r\n"_s, {{u"1"_s}, {u"2"_s}}}));

} // namespace
} // namespace tds::test
