/*
 * Tests TADOQuery and TADOConnection on a real SQLite database through its ODBC driver, using the
 * table, query and connection set up by SqliteDatabase. The tests cover how each column type
 * reads, Cyrillic names and long values, error reporting on Open and ExecSQL, how SQL text splits
 * into lines and is sent with CRLF, naming of repeated columns, bookmarks with suspended controls,
 * closing, and timeouts. FailingOpen makes its own connection from bad connection strings and
 * checks the error it gets and that the connection stays closed.
 */
#include "RecordingLink.h"
#include "data/EDatabaseError.h"
#include "data/TADOConnection.h"
#include "data/TADOQuery.h"
#include "data/TDataSource.h"
#include "support/QtPrinters.h"
#include "support/SqliteDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace data;

namespace {

// A real database through the SQLite ODBC driver, opened the way a user's MSDASQL string would.
class SqliteTest : public ::testing::Test, protected SqliteDatabase {
protected:
    // The first error of a failing Open.
    TADOError openError(const QString& sql)
    {
        // Returns the first entry of connection.Errors(), after checking that the thrown message
        // matches it and that the query stayed inactive. Returns a default TADOError, with a
        // failure recorded, when Open did not throw or the list is empty.
        query.SetSQLText(sql);
        try {
            query.Open();
        } catch (const EDatabaseError& error) {
            EXPECT_FALSE(connection.Errors().empty());
            if (connection.Errors().empty())
                return {};
            EXPECT_EQ(error.message(), connection.Errors().front().Description);
            EXPECT_FALSE(query.Active());
            return connection.Errors().front();
        }
        ADD_FAILURE() << "no error for " << sql.toStdString();
        return {};
    }
};

// declared is the column type in create table, literal the inserted value, and text and
// displayText the expected AsString and DisplayText.
struct TypeCase {
    QString declared;
    QString literal;
    TFieldType type;
    QString text;
    QString displayText;
};

class SqliteFieldTypes : public SqliteTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(SqliteFieldTypes, ReadEachTypeWithItsTextAndDisplayText)
{
    const TypeCase& c = GetParam();
    exec(u"create table t(v %1)"_s.arg(c.declared));
    exec(u"insert into t values(%1)"_s.arg(c.literal));
    // A second, null row checks what each type shows for null.
    exec(u"insert into t values(null)"_s);
    open(u"select v from t"_s);
    // The reference stays in use after Next and then reads the second record's null.
    const TField& field = query.Fields(0);
    EXPECT_EQ(field.DataType(), c.type);
    EXPECT_FALSE(field.IsNull());
    EXPECT_EQ(field.AsString(), c.text);
    EXPECT_EQ(field.DisplayText(), c.displayText);
    query.Next();
    EXPECT_TRUE(field.IsNull());
    EXPECT_EQ(field.AsString(), QString());
    // A null memo or blob shows in lower case, "(memo)" or "(blob)", while a non-null one shows
    // "(MEMO)" or "(BLOB)", as the table below expects.
    EXPECT_EQ(field.DisplayText(), c.type == ftMemo ? u"(memo)"_s : c.type == ftBlob ? u"(blob)"_s : QString());
}

// A column declared blob reads as ftBytes and shows its bytes, while longvarbinary reads as ftBlob
// and shows "(BLOB)". Text reads as ftMemo, tinyint 200 as ftWord, and bit 1 as "True".
INSTANTIATE_TEST_SUITE_P(
    Table, SqliteFieldTypes,
    ::testing::Values(
        TypeCase{u"integer"_s, u"-42"_s, ftInteger, u"-42"_s, u"-42"_s},
        TypeCase{u"bigint"_s, u"12345678901"_s, ftLargeint, u"12345678901"_s, u"12345678901"_s},
        TypeCase{u"smallint"_s, u"3"_s, ftSmallint, u"3"_s, u"3"_s},
        TypeCase{u"tinyint"_s, u"200"_s, ftWord, u"200"_s, u"200"_s},
        TypeCase{u"bit"_s, u"1"_s, ftBoolean, u"True"_s, u"True"_s},
        TypeCase{u"double"_s, u"0.1"_s, ftFloat, u"0.1"_s, u"0.1"_s},
        TypeCase{u"varchar(20)"_s, u"'abc'"_s, ftString, u"abc"_s, u"abc"_s},
        TypeCase{u"text"_s, u"'long text'"_s, ftMemo, u"long text"_s, u"(MEMO)"_s},
        TypeCase{u"blob"_s, u"x'0102ff'"_s, ftBytes, u"0x0102FF"_s, u"0x0102FF"_s},
        TypeCase{u"longvarbinary"_s, u"x'00ff'"_s, ftBlob, u"0x00FF"_s, u"(BLOB)"_s},
        TypeCase{u"date"_s, u"'2024-01-31'"_s, ftDate, u"2024-01-31"_s, u"2024-01-31"_s},
        TypeCase{u"timestamp"_s, u"'2024-01-31 13:45:56'"_s, ftDateTime, u"2024-01-31 13:45:56"_s,
                 u"2024-01-31 13:45:56"_s},
        TypeCase{u"time"_s, u"'13:45:56'"_s, ftTime, u"13:45:56"_s, u"13:45:56"_s}));

TEST_F(SqliteTest, KeepsCyrillicBothWays)
{
    exec(u"create table люди(имя varchar(40), заметка text)"_s);
    exec(u"insert into люди values('Анна Каренина', 'Все счастливые семьи похожи друг на друга')"_s);
    open(u"select имя, заметка as \"Заметка\" from люди where имя = 'Анна Каренина'"_s);
    EXPECT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.Fields(0).FieldName(), u"имя"_s);
    // The quoted alias keeps its capital letter as the field name.
    EXPECT_EQ(query.Fields(1).FieldName(), u"Заметка"_s);
    // FieldByName finds "имя" from the upper-case "ИМЯ".
    EXPECT_EQ(query.FieldByName(u"ИМЯ"_s).AsString(), u"Анна Каренина"_s);
    EXPECT_EQ(query.Fields(1).Value(), QVariant(u"Все счастливые семьи похожи друг на друга"_s));
}

TEST_F(SqliteTest, ReadsLongValuesWhole)
{
    // 5000 Latin letters followed by 7000 Cyrillic ones, and 100000 bytes passed as a hex literal,
    // test that long values are read whole.
    const QString latinThenCyrillic = QString(5000, u'a') + QString(7000, u'ж');
    const QByteArray bytes(100'000, '\x5a');
    exec(u"create table t(id integer, memo text, pic longvarbinary)"_s);
    exec(u"insert into t values(1, 'short', x'00')"_s);
    exec(u"insert into t values(2, '%1', x'%2')"_s.arg(latinThenCyrillic, QString::fromLatin1(bytes.toHex())));
    open(u"select memo, pic from t order by id"_s);
    EXPECT_EQ(query.Fields(0).AsString(), u"short"_s);
    query.Next();
    EXPECT_EQ(query.Fields(0).AsString(), latinThenCyrillic);
    EXPECT_EQ(query.Fields(1).AsBytes(), bytes);
    // Moving back with First reads the short first row again.
    query.First();
    EXPECT_EQ(query.Fields(0).AsString(), u"short"_s);
}

TEST_F(SqliteTest, StatementsWithoutRowsFailWithTheNoResultError)
{
    for (const QString& sql : {u"create table t(a integer)"_s, u"insert into t values(1)"_s,
                               u"update t set a = 2"_s, u"delete from t where a = 99"_s}) {
        const TADOError error = openError(sql);
        // Each statement still runs even though Open fails: the update sets a to 2, and the delete
        // matches no row.
        EXPECT_EQ(error.NativeError, 265929) << sql.toStdString();
        EXPECT_EQ(error.Description, u"The command text does not return a result set"_s);
        // The error list holds only the latest failure, one entry each time, and the successful
        // open afterwards leaves it empty.
        EXPECT_EQ(connection.Errors().size(), 1U);
    }
    open(u"select a from t"_s);
    EXPECT_EQ(query.Fields(0).AsString(), u"2"_s);
    EXPECT_TRUE(connection.Errors().empty());
}

TEST_F(SqliteTest, ReportsTheDriversErrorText)
{
    const TADOError error = openError(u"select * from nosuch"_s);
    EXPECT_EQ(error.Description, u"no such table: nosuch (1)"_s);
    EXPECT_EQ(error.NativeError, 1);
    EXPECT_EQ(error.SQLState, u"HY000"_s);
}

TEST_F(SqliteTest, APlaceholderFailsAsAParameterWithoutValue)
{
    // The unquoted :a is taken as a parameter that has no value, but the connection stays open;
    // inside quotes, ':a' is just text.
    const TADOError error = openError(u"select :a as x"_s);
    EXPECT_EQ(error.Description, u"Parameter object is improperly defined. Inconsistent or incomplete information was provided."_s);
    EXPECT_TRUE(connection.Connected());
    open(u"select ':a' as x"_s);
    EXPECT_EQ(query.Fields(0).AsString(), u":a"_s);
}

TEST_F(SqliteTest, ExecutesCommandsAndCountsTheirRows)
{
    exec(u"create table t(a integer)"_s);
    exec(u"insert into t values(1)"_s);
    exec(u"insert into t values(2)"_s);
    query.SetSQLText(u"update t set a = a + 10"_s);
    // ExecSQL returns the number of affected rows, here both rows of t, and leaves the query
    // inactive.
    EXPECT_EQ(query.ExecSQL(), 2);
    EXPECT_FALSE(query.Active());
    query.SetSQLText(u"drop table nosuch"_s);
    EXPECT_THROW(query.ExecSQL(), EDatabaseError);
    EXPECT_EQ(connection.Errors().front().Description, u"no such table: nosuch (1)"_s);
}

TEST_F(SqliteTest, SendsTheLinesEachEndedByCrLf)
{
    // Lone CR, lone LF and CRLF all split lines. CommandText joins the lines with CRLF and ends
    // the last one with CRLF as well.
    query.SetSQLText(u"select 1 as a,\r2 as b\nunion all select 3,\r\n4"_s);
    EXPECT_EQ(query.SQL(), (QStringList{u"select 1 as a,"_s, u"2 as b"_s, u"union all select 3,"_s, u"4"_s}));
    EXPECT_EQ(query.CommandText(), u"select 1 as a,\r\n2 as b\r\nunion all select 3,\r\n4\r\n"_s);
    query.Open();
    EXPECT_EQ(query.RecordCount(), 2);
}

struct LinesCase {
    const char* title;
    QString text;
    SQLLines lines;
    QStringList kept;
    QString command;
    QString value;
};

// Failing cases are printed by their title alone.
void PrintTo(const LinesCase& c, std::ostream* out)
{
    *out << c.title;
}

class SqliteLines : public SqliteTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(SqliteLines, KeepsTheTextAsLinesAndSendsEachEndedByCrLf)
{
    query.SetSQLText(GetParam().text, GetParam().lines);
    EXPECT_EQ(query.SQL(), GetParam().kept);
    EXPECT_EQ(query.CommandText(), GetParam().command);
    query.Open();
    EXPECT_EQ(query.Fields(0).AsString(), GetParam().value);
}

// SplitAtBreaks splits even inside a string literal, so the value comes back with CRLF breaks.
// AsOneLine keeps the text as one line, so the literal keeps its own breaks and a text's own CRLF
// lines are sent unchanged. In the third case, order by 1 desc puts 2 first.
INSTANTIATE_TEST_SUITE_P(
    Table, SqliteLines,
    ::testing::Values(
        LinesCase{"typed, a line break in a literal", u"select 'a\nb\rc\r\nd' as v"_s, SQLLines::SplitAtBreaks,
                  {u"select 'a"_s, u"b"_s, u"c"_s, u"d' as v"_s}, u"select 'a\r\nb\r\nc\r\nd' as v\r\n"_s,
                  u"a\r\nb\r\nc\r\nd"_s},
        LinesCase{"built, a line break in a literal", u"select 'a\nb\rc\r\nd' as v"_s, SQLLines::AsOneLine,
                  {u"select 'a\nb\rc\r\nd' as v"_s}, u"select 'a\nb\rc\r\nd' as v\r\n"_s, u"a\nb\rc\r\nd"_s},
        LinesCase{"built, lines of its own", u"select 1 as v\r\nunion all select 2\r\norder by 1 desc"_s,
                  SQLLines::AsOneLine, {u"select 1 as v\r\nunion all select 2\r\norder by 1 desc"_s},
                  u"select 1 as v\r\nunion all select 2\r\norder by 1 desc\r\n"_s, u"2"_s}));

TEST_F(SqliteTest, NamesRepeatedColumns)
{
    // A repeated name gets a suffix. "A" counts as a repeat of "a" regardless of case, so the
    // third column becomes A_2.
    open(u"select 1 as a, 2 as a, 3 as A"_s);
    EXPECT_EQ(query.Fields(0).FieldName(), u"a"_s);
    EXPECT_EQ(query.Fields(1).FieldName(), u"a_1"_s);
    EXPECT_EQ(query.Fields(2).FieldName(), u"A_2"_s);
}

TEST_F(SqliteTest, WalksWithBookmarksAndSuspendedControls)
{
    exec(u"create table t(a integer)"_s);
    for (int i = 1; i <= 5; ++i)
        exec(u"insert into t values(%1)"_s.arg(i));
    TDataSource source;
    source.SetDataSet(&query);
    RecordingLink link;
    link.SetDataSource(&source);
    open(u"select a from t order by a"_s);
    query.SetRecNo(3);
    const QString third = query.Bookmark();
    // Drops whatever the link was told while attaching and opening, so only what follows is
    // checked.
    link.told.clear();

    query.DisableControls();
    int walked = 0;
    for (query.First(); !query.Eof(); query.Next())
        ++walked;
    query.GotoBookmark(third);
    query.EnableControls();

    EXPECT_EQ(walked, 5);
    EXPECT_EQ(query.FieldByName(u"a"_s).AsString(), u"3"_s);
    // A whole walk plus a jump back to a bookmark, done with controls disabled, comes out as a
    // single "changed" on EnableControls.
    EXPECT_EQ(link.told, QStringList{u"changed"_s});
    query.Close();
    EXPECT_EQ(link.told, (QStringList{u"changed"_s, u"closed"_s}));
    // A closed query has no bookmark.
    EXPECT_EQ(query.Bookmark(), QString());
}

TEST_F(SqliteTest, ClosingTheConnectionClosesItsQueries)
{
    open(u"select 1 as a"_s);
    // Closing the connection also deactivates the query, and the next open reconnects it.
    connection.Close();
    EXPECT_FALSE(query.Active());
    EXPECT_FALSE(connection.Connected());
    open(u"select 2 as a"_s);
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(query.Fields(0).AsString(), u"2"_s);
}

TEST_F(SqliteTest, OpensWithoutSqlServersSessionSettings)
{
    connection.Open();
    EXPECT_TRUE(connection.Connected());
    // What SQL Server gets after its login is an error here.
    query.SetSQLText(u"SET TEXTSIZE 2147483647"_s);
    // Opening succeeded, so the connection did not send this statement when it connected: sent by
    // hand, it fails on SQLite.
    EXPECT_THROW(query.ExecSQL(), EDatabaseError);
}

TEST_F(SqliteTest, TheDriverTakesTheProgramsTimeOuts)
{
    // Timeouts of 300 are taken by the driver with no error recorded.
    connection.SetConnectionTimeout(300);
    query.SetCommandTimeout(300);
    open(u"select 3 as a"_s);
    EXPECT_EQ(query.Fields(0).AsString(), u"3"_s);
    EXPECT_TRUE(connection.Errors().empty());
}

TEST_F(SqliteTest, TheConnectionStringCannotChangeWhileOpen)
{
    connection.Open();
    EXPECT_THROW(connection.SetConnectionString(u"Provider=MSDASQL"_s), EDatabaseError);
}

struct OpenFailureCase {
    QString connectionString;
    QString description;
};

class FailingOpen : public ::testing::TestWithParam<OpenFailureCase> {};

TEST_P(FailingOpen, LeavesTheConnectionClosedWithTheError)
{
    // Sets up the ODBC environment itself, since this suite does not use the SqliteDatabase
    // fixture.
    useOdbcEnvironment();
    TADOConnection connection;
    connection.SetConnectionString(GetParam().connectionString);
    try {
        connection.Open();
        FAIL() << "opened";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.message(), GetParam().description);
        ASSERT_FALSE(connection.Errors().empty());
        EXPECT_EQ(connection.Errors().front().Description, GetParam().description);
    }
    EXPECT_FALSE(connection.Connected());
}

// The cases are a quoted value with no closing quote, an unknown provider, an empty string, and a
// driver library that cannot be found. The thrown message and the first error must both equal the
// expected text.
INSTANTIATE_TEST_SUITE_P(
    Table, FailingOpen,
    ::testing::Values(
        OpenFailureCase{u"Provider=MSDASQL.1;Extended Properties=\"Driver=SQLite3;Database=/tmp/x.db"_s,
                        u"The connection string is not well formed: "
                        u"the value of \"Extended Properties\" has no closing quote"_s},
        OpenFailureCase{u"Provider=Microsoft.Jet.OLEDB.4.0"_s,
                        u"Provider cannot be found. It may not be properly installed."_s},
        OpenFailureCase{u""_s, u"Data source name not found and no default driver specified"_s},
        OpenFailureCase{u"Provider=MSDASQL;Extended Properties=\"Driver=NoSuchDriver\""_s,
                        u"Can't open lib 'NoSuchDriver' : file not found"_s}));

} // namespace
