/*
 * Checks how the FreeTDS ODBC driver passes on browse metadata from a scripted result. Each test
 * scripts a ResultSet on the fixture's server, runs it through OdbcStatement, and reads each
 * column's base table, schema, catalog and base column, or its rows. The parameterised test runs
 * the same reply three times: with NO_BROWSETABLE off, then on, then off again. The hidden-key
 * test runs one query under both settings on the same connection.
 */
#include "tds/test/StandInFixture.h"

namespace tds::test {
namespace {

// Browse metadata as the FreeTDS driver reports it: the table a result column comes from, while the
// connection has NO_BROWSETABLE on, and hidden key columns kept out of the result either way.
struct SourceCase {
    // May be absent; the last case then expects four empty strings even while NO_BROWSETABLE is
    // on.
    std::optional<ColumnSource> source;
    QString baseTable;
    QString schema;
    QString catalog;
    // Empty where the driver leaves the base column unnamed.
    QString baseColumn;
};

class BrowseMode : public StandInTest, public ::testing::WithParamInterface<SourceCase> {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        connect(connection);
    }

    // Runs the statement and gives the base table, schema, catalog and base column of each column, then
    // the rows.
    std::pair<std::vector<QStringList>, std::vector<TextRow>> sourcesAndRows(const QString& sql)
    {
        OdbcStatement statement(connection);
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // that return void.
        EXPECT_EQ(statement.execute(sql), SQL_SUCCESS);
        std::vector<QStringList> sources;
        for (SQLSMALLINT column = 1; column <= statement.columnCount(); ++column) {
            const auto at = SQLUSMALLINT(column);
            // Each attribute is an empty string where the driver reports none. It is "<error>"
            // where SQLColAttributeW fails, so a failure shows up in the compared lists.
            sources.push_back({statement.columnText(at, SQL_DESC_BASE_TABLE_NAME),
                               statement.columnText(at, SQL_DESC_SCHEMA_NAME),
                               statement.columnText(at, SQL_DESC_CATALOG_NAME),
                               statement.columnText(at, SQL_DESC_BASE_COLUMN_NAME)});
        }
        // Rows are fetched after the attributes on the same statement, so metadata and values come
        // from one execution.
        return {sources, statement.fetchAllText()};
    }

    void setBrowseTable(bool on)
    {
        OdbcStatement statement(connection);
        // A SET statement yields no result set and no row count, which the driver reports as
        // SQL_NO_DATA.
        EXPECT_EQ(statement.execute(on ? u"SET NO_BROWSETABLE ON"_s : u"SET NO_BROWSETABLE OFF"_s), SQL_NO_DATA);
    }

    OdbcConnection connection;
};

TEST_P(BrowseMode, TellsAColumnsTableOnlyWhileNoBrowseTableIsOn)
{
    Column shown{u"Имя"_s, ColumnType::NVarChar, 20};
    shown.source = GetParam().source;
    // A column of another table keeps the browse tokens in every case.
    Column other{u"Код"_s, ColumnType::Int};
    other.source = ColumnSource{{u"dbo"_s, u"other"_s}, {}, true};
    server.answer(u"select"_s, Reply{ResultSet{{shown, other}, {{u"Анна"_s, qint64(7)}}}});
    const std::vector<TextRow> rows = {{u"Анна"_s, u"7"_s}};
    // What columnText gives for all four attributes when the driver attaches no source to a
    // column.
    const QStringList untraced = {QString(), QString(), QString(), QString()};

    // With the option off, both columns come back untraced even though the reply carries sources
    // for them.
    EXPECT_EQ(sourcesAndRows(u"select"_s), (std::pair{std::vector{untraced, untraced}, rows}));
    setBrowseTable(true);
    const QStringList expected = {GetParam().baseTable, GetParam().schema, GetParam().catalog, GetParam().baseColumn};
    // With the option on, other reports table other and schema dbo, with no catalog and no base
    // column.
    EXPECT_EQ(sourcesAndRows(u"select"_s),
              (std::pair{std::vector{expected, QStringList{u"other"_s, u"dbo"_s, QString(), QString()}}, rows}));
    // Turning the option off again must drop the sources, so the driver follows the setting at
    // each execution.
    setBrowseTable(false);
    EXPECT_EQ(sourcesAndRows(u"select"_s), (std::pair{std::vector{untraced, untraced}, rows}));
}

// Name parts map from the right to table, schema and catalog. For example, {Склад, dbo, Люди}
// gives table Люди, schema dbo and catalog Склад.
INSTANTIATE_TEST_SUITE_P(
    Table, BrowseMode,
    ::testing::Values(
        SourceCase{ColumnSource{{u"people"_s}}, u"people"_s, {}, {}, {}},
        SourceCase{ColumnSource{{u"dbo"_s, u"people"_s}}, u"people"_s, u"dbo"_s, {}, {}},
        SourceCase{ColumnSource{{u"Склад"_s, u"dbo"_s, u"Люди"_s}}, u"Люди"_s, u"dbo"_s, u"Склад"_s, {}},
        // The driver names the base column only when it differs from the result column's name.
        SourceCase{ColumnSource{{u"dbo"_s, u"people"_s}, u"name"_s}, u"people"_s, u"dbo"_s, {}, u"name"_s},
        SourceCase{ColumnSource{{u"dbo"_s, u"people"_s}, u"Имя"_s}, u"people"_s, u"dbo"_s, {}, {}},
        SourceCase{std::nullopt, {}, {}, {}, {}}));

// The hidden key is sent last in the reply, with values 1 and 2. The result must show only two
// columns in their own order.
TEST_F(BrowseMode, HiddenKeyColumnsNeverReachTheResult)
{
    Column name{u"name"_s, ColumnType::NVarChar, 20};
    name.source = ColumnSource{{u"dbo"_s, u"people"_s}};
    Column key{u"id"_s, ColumnType::Int};
    key.source = ColumnSource{{u"dbo"_s, u"people"_s}, {}, true};
    key.hidden = true;
    Column amount{u"amount"_s, ColumnType::Decimal, 0, 10, 2};
    amount.source = ColumnSource{{u"dbo"_s, u"people"_s}};
    server.answer(u"select name, amount from people"_s,
                  Reply{ResultSet{{name, amount, key}, {{u"Анна"_s, u"1.50"_s, qint64(1)}, {Null{}, Null{}, qint64(2)}}}});
    const std::vector<TextRow> rows = {{u"Анна"_s, u"1.50"_s}, {std::nullopt, std::nullopt}};

    for (const bool browse : {false, true}) {
        setBrowseTable(browse);
        OdbcStatement statement(connection);
        ASSERT_EQ(statement.execute(u"select name, amount from people"_s), SQL_SUCCESS);
        ASSERT_EQ(statement.columnCount(), 2) << "browse " << browse;
        // Column 2 being amount shows the hidden column was dropped without shifting the visible
        // ones.
        EXPECT_EQ(statement.describe(2).name, u"amount"_s);
        EXPECT_EQ(statement.fetchAllText(), rows) << "browse " << browse;
    }
}

} // namespace
} // namespace tds::test
