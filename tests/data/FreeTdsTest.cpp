/*
 * Tests a query and a TADOConnection against a scripted SQL Server reached through FreeTDS. The
 * cases cover field types and their texts, long values, Unicode, column naming, replies without a
 * rowset, server and login errors, browse mode, time-outs, a dropped link and the handling of
 * :name placeholders. Each test scripts replies by statement text and runs the query. It then
 * compares the exception's message, the connection's error list and the exact batches the server
 * received.
 */
#include "StandInTest.h"
#include "data/EDatabaseError.h"
#include "support/BrowseMode.h"
#include "support/QtPrinters.h"

#include <QElapsedTimer>

using namespace Qt::StringLiterals;
using namespace data;

namespace {

// The first error of a failing operation, checked to be what the exception said.
template <class Operation>
TADOError failure(TADOConnection& connection, Operation operation)
{
    // Runs the operation and expects EDatabaseError; it returns the first connection error once
    // the message is checked against failureText over the whole list, or an empty TADOError when
    // the list is empty or nothing threw.
    try {
        operation();
    } catch (const EDatabaseError& error) {
        EXPECT_FALSE(connection.Errors().empty());
        if (connection.Errors().empty())
            return {};
        EXPECT_EQ(error.message(), failureText(connection.Errors()));
        return connection.Errors().front();
    }
    ADD_FAILURE() << "no error";
    return {};
}

class FreeTdsTest : public StandInTest {
protected:
    void open(const QString& sql)
    {
        query.SetSQLText(sql);
        query.Open();
    }

    TADOError openFailure(const QString& sql)
    {
        query.SetSQLText(sql);
        // A failed open must leave the query closed, which is checked here for every caller.
        const TADOError error = failure(connection, [&] { query.Open(); });
        EXPECT_FALSE(query.Active());
        return error;
    }

    // The batches after the login's session settings.
    QStringList statementsReceived() const
    {
        QStringList texts = server.receivedTexts();
        // removeAll takes out every copy, not only the first.
        texts.removeAll(u"SET TEXTSIZE 2147483647"_s);
        return texts;
    }
};

const tds::Column idColumn{u"id"_s, tds::ColumnType::Int};

tds::ResultSet oneRow(int value)
{
    // One Int column id with a single row holding value.
    return tds::ResultSet{{idColumn}, {{qint64(value)}}};
}

struct TypeCase {
    tds::Column column;
    tds::Value value;
    TFieldType type;
    // What AsString must give for the value.
    QString text;
    // What DisplayText must give, which differs from text for memos and blobs.
    QString displayText;
};

class FreeTdsFieldTypes : public FreeTdsTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(FreeTdsFieldTypes, ReadEachTypeWithItsTextAndDisplayText)
{
    const TypeCase& c = GetParam();
    // Each reply holds the value and then a NULL row, so Next checks the null reading of the same
    // field.
    server.answer(u"select v"_s, tds::Reply{{tds::ResultSet{{c.column}, {{c.value}, {tds::Null{}}}}}});
    open(u"select v"_s);
    const TField& field = query.Fields(0);
    EXPECT_EQ(field.FieldName(), c.column.name);
    EXPECT_EQ(field.DataType(), c.type);
    EXPECT_FALSE(field.IsNull());
    EXPECT_EQ(field.AsString(), c.text);
    EXPECT_EQ(field.DisplayText(), c.displayText);
    query.Next();
    EXPECT_TRUE(field.IsNull());
    EXPECT_EQ(field.AsString(), QString());
    // A null memo or blob shows its lowercase placeholder; every other null type shows empty text.
    EXPECT_EQ(field.DisplayText(), c.type == ftMemo ? u"(memo)"_s : c.type == ftBlob ? u"(blob)"_s : QString());
}

// A walk over many records reads the display texts into one string.
TEST_P(FreeTdsFieldTypes, AppendsTheDisplayTextToAString)
{
    const TypeCase& c = GetParam();
    server.answer(u"select v"_s, tds::Reply{{tds::ResultSet{{c.column}, {{c.value}, {tds::Null{}}}}}});
    open(u"select v"_s);
    const TField& field = query.Fields(0);
    QString text = u"<"_s;
    // AppendDisplayText adds to the end of the string, keeping the leading "<".
    field.AppendDisplayText(text);
    EXPECT_EQ(text, u"<"_s + c.displayText);
    query.Next();
    text = u"<"_s;
    field.AppendDisplayText(text);
    // On the null row the appended text matches DisplayText, placeholder included.
    EXPECT_EQ(text, u"<"_s + field.DisplayText());
}

using tds::ColumnType;

// Notable cases: 9007199254740993 is 2^53 + 1, which a double cannot hold, so its exact text shows
// the value is not read through a double. The decimal(38, 10) keeps all 38 digits as ftFMTBcd.
// Bits read as True and False, dates with milliseconds and GUIDs in uppercase with braces. Text
// types display (MEMO) and Image and VarBinaryMax display (BLOB), while a VarBinary(10) displays
// its hex.
INSTANTIATE_TEST_SUITE_P(
    Table, FreeTdsFieldTypes,
    ::testing::Values(
        TypeCase{{u"v"_s, ColumnType::Int}, qint64(-42), ftInteger, u"-42"_s, u"-42"_s},
        TypeCase{{u"v"_s, ColumnType::BigInt}, qint64(9007199254740993), ftLargeint, u"9007199254740993"_s,
                 u"9007199254740993"_s},
        TypeCase{{u"v"_s, ColumnType::Decimal, 0, 18, 2}, u"-12.50"_s, ftBCD, u"-12.50"_s, u"-12.50"_s},
        TypeCase{{u"v"_s, ColumnType::Decimal, 0, 38, 10}, u"1234567890123456789012345678.0123456789"_s, ftFMTBcd,
                 u"1234567890123456789012345678.0123456789"_s, u"1234567890123456789012345678.0123456789"_s},
        TypeCase{{u"v"_s, ColumnType::Float}, 0.1, ftFloat, u"0.1"_s, u"0.1"_s},
        TypeCase{{u"v"_s, ColumnType::Bit}, true, ftBoolean, u"True"_s, u"True"_s},
        TypeCase{{u"v"_s, ColumnType::Bit}, false, ftBoolean, u"False"_s, u"False"_s},
        TypeCase{{u"v"_s, ColumnType::DateTime}, QDateTime(QDate(2024, 1, 31), QTime(13, 45, 56, 123)), ftDateTime,
                 u"2024-01-31 13:45:56.123"_s, u"2024-01-31 13:45:56.123"_s},
        TypeCase{{u"v"_s, ColumnType::Money}, u"1234.5600"_s, ftCurrency, u"1234.5600"_s, u"1234.5600"_s},
        TypeCase{{u"v"_s, ColumnType::UniqueIdentifier}, QUuid(u"{6f9619ff-8b86-d011-b42d-00c04fc964ff}"_s), ftGuid,
                 u"{6F9619FF-8B86-D011-B42D-00C04FC964FF}"_s, u"{6F9619FF-8B86-D011-B42D-00C04FC964FF}"_s},
        TypeCase{{u"v"_s, ColumnType::VarChar, 20}, u"Склад №1"_s, ftString, u"Склад №1"_s, u"Склад №1"_s},
        TypeCase{{u"v"_s, ColumnType::NVarChar, 20}, u"Ωμέγα Жук"_s, ftWideString, u"Ωμέγα Жук"_s, u"Ωμέγα Жук"_s},
        TypeCase{{u"v"_s, ColumnType::Text}, u"длинный текст"_s, ftMemo, u"длинный текст"_s, u"(MEMO)"_s},
        TypeCase{{u"v"_s, ColumnType::NText}, u"ντεξτ"_s, ftMemo, u"ντεξτ"_s, u"(MEMO)"_s},
        TypeCase{{u"v"_s, ColumnType::VarCharMax}, u"макс"_s, ftMemo, u"макс"_s, u"(MEMO)"_s},
        TypeCase{{u"v"_s, ColumnType::NVarCharMax}, u"Ωmax"_s, ftMemo, u"Ωmax"_s, u"(MEMO)"_s},
        TypeCase{{u"v"_s, ColumnType::Image}, QByteArray::fromHex("ffd8ff"), ftBlob, u"0xFFD8FF"_s, u"(BLOB)"_s},
        TypeCase{{u"v"_s, ColumnType::VarBinaryMax}, QByteArray::fromHex("0001"), ftBlob, u"0x0001"_s, u"(BLOB)"_s},
        TypeCase{{u"v"_s, ColumnType::VarBinary, 10}, QByteArray::fromHex("0a0b"), ftVarBytes, u"0x0A0B"_s,
                 u"0x0A0B"_s}));

TEST_F(FreeTdsTest, LiftsTheTextSizeLimitSoLongValuesArriveWhole)
{
    // 33,000 characters mixing Latin and Cyrillic, and 70,000 bytes; both must come back whole.
    const QString longText = QString(3000, u'z') + QString(30000, u'Ж');
    const QByteArray longBytes(70000, '\x7f');
    server.answer(u"select long"_s,
                  tds::Reply{{tds::ResultSet{{{u"t"_s, ColumnType::NText}, {u"m"_s, ColumnType::NVarCharMax},
                                              {u"b"_s, ColumnType::Image}},
                                             {{longText, longText, longBytes}}}}});
    open(u"select long"_s);
    // The session setting is the first batch the server receives, before the select.
    EXPECT_EQ(server.receivedTexts().front(), u"SET TEXTSIZE 2147483647"_s);
    EXPECT_EQ(query.Fields(0).AsString(), longText);
    EXPECT_EQ(query.Fields(1).AsString(), longText);
    EXPECT_EQ(query.Fields(2).AsBytes(), longBytes);
}

TEST_F(FreeTdsTest, LiftsTheTextSizeLimitWhenTheOdbcProviderReachesSqlServer)
{
    // The same session setting must also be sent when the connection goes through the ODBC
    // provider with a driver string inside Extended Properties.
    connection.SetConnectionString(u"Provider=MSDASQL.1;Extended Properties=\"%1\""_s.arg(
        server.odbcConnectionString(u"sa"_s, u"secret"_s, u"master"_s)));
    const QString longText = QString(5000, u'Ж');
    server.answer(u"select long"_s, tds::Reply{{tds::ResultSet{{{u"t"_s, ColumnType::NText}}, {{longText}}}}});
    open(u"select long"_s);
    // The statement is sent with \r\n appended.
    EXPECT_EQ(server.receivedTexts(), (QStringList{u"SET TEXTSIZE 2147483647"_s, u"select long\r\n"_s}));
    EXPECT_EQ(query.Fields(0).AsString().size(), longText.size());
    // The comparison uses == inside EXPECT_TRUE, so a mismatch is not printed at full length.
    EXPECT_TRUE(query.Fields(0).AsString() == longText);
}

TEST_F(FreeTdsTest, KeepsCyrillicBothWays)
{
    server.answer(u"select N'Привет' as [Приветствие]"_s,
                  tds::Reply{{tds::ResultSet{{{u"Приветствие"_s, ColumnType::NVarChar, 10},
                                              {u"Склад"_s, ColumnType::VarChar, 10}},
                                             {{u"Привет"_s, u"Ящик"_s}}}}});
    open(u"select N'Привет' as [Приветствие]"_s);
    EXPECT_EQ(statementsReceived(), QStringList{u"select N'Привет' as [Приветствие]\r\n"_s});
    // The lookup in lowercase Cyrillic finds Приветствие, so ignoring case holds beyond ASCII.
    EXPECT_EQ(query.FieldByName(u"приветствие"_s).AsString(), u"Привет"_s);
    EXPECT_EQ(query.FieldByName(u"Склад"_s).AsString(), u"Ящик"_s);
}

TEST_F(FreeTdsTest, NamesUnnamedAndRepeatedColumns)
{
    server.answer(u"select 1, 2, 3 as a, 4 as a"_s,
                  tds::Reply{{tds::ResultSet{{{u""_s, ColumnType::Int}, {u""_s, ColumnType::Int},
                                              {u"a"_s, ColumnType::Int}, {u"a"_s, ColumnType::Int}},
                                             {{qint64(1), qint64(2), qint64(3), qint64(4)}}}}});
    open(u"select 1, 2, 3 as a, 4 as a"_s);
    QStringList names;
    for (int i = 0; i < query.FieldCount(); ++i)
        names.append(query.Fields(i).FieldName());
    // The same naming as uniqueFieldNames: two unnamed columns become COLUMN1 and COLUMN2 and the
    // second a becomes a_1.
    EXPECT_EQ(names, (QStringList{u"COLUMN1"_s, u"COLUMN2"_s, u"a"_s, u"a_1"_s}));
}

struct NoRowsetCase {
    const char* what;
    tds::Reply reply;
};

class FreeTdsNoRowset : public FreeTdsTest, public ::testing::WithParamInterface<NoRowsetCase> {};

TEST_P(FreeTdsNoRowset, FailsWithTheNoResultErrorAfterRunningOnce)
{
    server.answer(u"statement"_s, GetParam().reply);
    const TADOError error = openFailure(u"statement"_s);
    // An open of a statement that returns no rowset fails with native error 265929 and adds
    // exactly one error to the list.
    EXPECT_EQ(error.NativeError, 265929);
    EXPECT_EQ(connection.Errors().size(), 1U);
    // The statement is sent once and not retried.
    EXPECT_EQ(statementsReceived(), QStringList{u"statement\r\n"_s});
    server.answer(u"select id"_s, tds::Reply{{oneRow(7)}});
    // The connection stays usable: a select opened right after works.
    open(u"select id"_s);
    EXPECT_EQ(query.Fields(0).AsString(), u"7"_s);
}

// Row counts, a statement with no count, several counts and an info message each count as no
// rowset.
INSTANTIATE_TEST_SUITE_P(
    Table, FreeTdsNoRowset,
    ::testing::Values(NoRowsetCase{"update", tds::Reply{{tds::RowCount{3}}}},
                      NoRowsetCase{"create table", tds::Reply{{tds::DoneWithoutCount{}}}},
                      NoRowsetCase{"two updates", tds::Reply{{tds::RowCount{1}, tds::RowCount{2}}}},
                      NoRowsetCase{"print", tds::Reply{{tds::Info{0, u"готово"_s}}}}));

TEST_F(FreeTdsTest, OpensTheFirstRowsetAfterCountsInfosAndDdl)
{
    // The info, the statement without a count and the row count before the first rowset are passed
    // over.
    server.answer(u"batch"_s, tds::Reply{{tds::Info{0, u"начало"_s}, tds::DoneWithoutCount{}, tds::RowCount{5},
                                          oneRow(1), oneRow(2)}});
    open(u"batch"_s);
    // Only the first rowset is opened; the second, holding 2, is never read.
    EXPECT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.Fields(0).AsString(), u"1"_s);
}

TEST_F(FreeTdsTest, DiscardsAnErrorAfterTheFirstRowsetAndStaysUsable)
{
    // The server error comes after the first rowset has been read, and the open still succeeds.
    server.answer(u"batch"_s, tds::Reply{{oneRow(1), tds::ServerError{8134, 1, 16, u"Divide by zero error encountered."_s}}});
    open(u"batch"_s);
    EXPECT_EQ(query.Fields(0).AsString(), u"1"_s);
    server.answer(u"again"_s, tds::Reply{{oneRow(2)}});
    open(u"again"_s);
    EXPECT_EQ(query.Fields(0).AsString(), u"2"_s);
}

TEST_F(FreeTdsTest, ReportsTheServersErrorNumberAndText)
{
    server.answer(u"select * from nosuch"_s,
                  tds::Reply{{tds::ServerError{208, 1, 16, u"Invalid object name 'nosuch'."_s}}});
    const TADOError error = openFailure(u"select * from nosuch"_s);
    EXPECT_EQ(error.NativeError, 208);
    EXPECT_EQ(error.SQLState, u"42S02"_s);
    EXPECT_EQ(error.Description, u"Invalid object name 'nosuch'."_s);
    // A server error leaves the connection open.
    EXPECT_TRUE(connection.Connected());
}

TEST_F(FreeTdsTest, BrowseModeWrapsTheOpenWhenAskedAndEndsAfterAFailingStatementToo)
{
    query.SetBrowseBaseTables(true);
    server.answer(u"select id"_s, tds::Reply{{oneRow(4)}});
    open(u"select id"_s);
    EXPECT_EQ(query.Fields(0).AsString(), u"4"_s);
    // browsing wraps the statement in the settings that turn browse mode on and off.
    EXPECT_EQ(statementsReceived(), browsing(u"select id\r\n"_s));

    server.clearReceivedBatches();
    server.answer(u"select * from nosuch"_s,
                  tds::Reply{{tds::ServerError{208, 1, 16, u"Invalid object name 'nosuch'."_s}}});
    const TADOError error = openFailure(u"select * from nosuch"_s);
    EXPECT_EQ(error.NativeError, 208);
    // Ending browse mode after the failed statement adds no error of its own.
    EXPECT_EQ(connection.Errors().size(), 1U);
    EXPECT_EQ(statementsReceived(), browsing(u"select * from nosuch\r\n"_s));
}

TEST_F(FreeTdsTest, AStatementRunsAsItIsWhenBrowseModeIsRefused)
{
    query.SetBrowseBaseTables(true);
    // The server refuses the setting that starts browse mode.
    server.answer(u"SET NO_BROWSETABLE ON"_s, tds::Reply{{tds::ServerError{195, 1, 15, u"Not a recognized SET option."_s}}});
    server.answer(u"select id"_s, tds::Reply{{oneRow(4)}});
    open(u"select id"_s);
    EXPECT_EQ(query.Fields(0).AsString(), u"4"_s);
    // The refusal adds no error, and the statement is still sent as typed.
    EXPECT_TRUE(connection.Errors().empty());
    EXPECT_EQ(statementsReceived(), (QStringList{u"SET NO_BROWSETABLE ON"_s, u"select id\r\n"_s}));
}

TEST_F(FreeTdsTest, KeepsABracketedWordThatStartsTheServersText)
{
    server.answer(u"insert"_s, tds::Reply{{tds::ServerError{50000, 1, 16, u"[Orders] must not be empty."_s}}});
    query.SetSQLText(u"insert"_s);
    const TADOError error = failure(connection, [&] { query.ExecSQL(); });
    // A bracketed word that begins the server's own text stays in the Description.
    EXPECT_EQ(error.Description, u"[Orders] must not be empty."_s);
}

TEST_F(FreeTdsTest, ExecutesCommandsAndReportsErrorsAnywhereInThem)
{
    query.SetBrowseBaseTables(true);
    server.answer(u"update"_s, tds::Reply{{tds::RowCount{2}, tds::RowCount{3}}});
    query.SetSQLText(u"update"_s);
    // ExecSQL returns the sum of the row counts, 2 + 3 = 5.
    EXPECT_EQ(query.ExecSQL(), 5);
    // A command opens no result, so it runs without browse mode.
    EXPECT_EQ(statementsReceived(), QStringList{u"update\r\n"_s});
    server.answer(u"bad"_s, tds::Reply{{tds::RowCount{2}, tds::ServerError{547, 0, 16, u"конфликт"_s}}});
    query.SetSQLText(u"bad"_s);
    // An error after a row count still makes the whole command fail, with the error's number and
    // text.
    const TADOError error = failure(connection, [&] { query.ExecSQL(); });
    EXPECT_EQ(error.NativeError, 547);
    EXPECT_EQ(error.Description, u"конфликт"_s);
}

TEST_F(FreeTdsTest, UseChangesTheCurrentDatabaseForLaterStatements)
{
    connection.Open();
    EXPECT_EQ(connection.CurrentDatabase(), u"master"_s);
    query.SetSQLText(u"use [Склад]"_s);
    query.ExecSQL();
    // The brackets are not part of the name: use [Склад] makes the current database Склад.
    EXPECT_EQ(connection.CurrentDatabase(), u"Склад"_s);
    server.answer(u"select id"_s, tds::Reply{{oneRow(1)}});
    open(u"select id"_s);
    // Later batches are sent with the new current database.
    EXPECT_EQ(server.receivedBatches().back().database, u"Склад"_s);

    query.SetSQLText(u"use [nosuch]"_s);
    const TADOError error = failure(connection, [&] { query.ExecSQL(); });
    EXPECT_EQ(error.NativeError, 911);
    // A failing use leaves the current database where it was.
    EXPECT_EQ(connection.CurrentDatabase(), u"Склад"_s);
}

// The driver reports a failed connection in several records; the message gives each text without the
// driver's tags, and the error list keeps every record.
struct LoginFailureCase {
    const char* what;
    QString dataSource;
    QString password;
    // The expected message: each record's text in order, joined with a newline.
    QString message;
    // The expected records, compared by Description, native error and SQL state.
    std::vector<TADOError> errors;
};

class FreeTdsLoginFailure : public FreeTdsTest, public ::testing::WithParamInterface<LoginFailureCase> {};

TEST_P(FreeTdsLoginFailure, NamesTheCauseAndKeepsEveryRecord)
{
    const LoginFailureCase& c = GetParam();
    // An empty data source means the local scripted server's port.
    connection.SetConnectionString(u"Provider=SQLOLEDB.1;Password=%1;User ID=sa;Initial Catalog=master;Data Source=%2"_s
                                       .arg(c.password, c.dataSource.isEmpty() ? u"127.0.0.1,%1"_s.arg(server.port())
                                                                               : c.dataSource));
    try {
        connection.Open();
        FAIL() << "opened";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.message(), c.message);
    }
    // The record count is asserted first so the loop cannot index past either list.
    ASSERT_EQ(connection.Errors().size(), c.errors.size());
    for (std::size_t i = 0; i < c.errors.size(); ++i) {
        EXPECT_EQ(connection.Errors()[i].Description, c.errors[i].Description);
        EXPECT_EQ(connection.Errors()[i].NativeError, c.errors[i].NativeError);
        EXPECT_EQ(connection.Errors()[i].SQLState, c.errors[i].SQLState);
    }
    EXPECT_FALSE(connection.Connected());
}

// The record order differs between causes: for an unknown host the connect failure comes first,
// and for a wrong password the login failure does.
INSTANTIATE_TEST_SUITE_P(
    Table, FreeTdsLoginFailure,
    ::testing::Values(
        LoginFailureCase{"unknown host", u"no-such-host.invalid"_s, u"secret"_s,
                         u"Unable to connect to data source\nUnknown host machine name."_s,
                         {{u"Unable to connect to data source"_s, 0, u"08001"_s},
                          {u"Unknown host machine name."_s, 20013, u"01000"_s}}},
        LoginFailureCase{"wrong password", {}, u"wrong"_s,
                         u"Login failed for user 'sa'.\nUnable to connect to data source"_s,
                         {{u"Login failed for user 'sa'."_s, 18456, u"42000"_s},
                          {u"Unable to connect to data source"_s, 0, u"08001"_s}}}),
    [](const ::testing::TestParamInfo<LoginFailureCase>& paramInfo) {
        std::string name = paramInfo.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(FreeTdsTest, RefusedSessionSettingsCloseTheConnectionWithTheServersError)
{
    server.answer(u"SET TEXTSIZE 2147483647"_s,
                  tds::Reply{{tds::ServerError{5701, 1, 16, u"Session settings are refused."_s}}});
    // The login's session setting is refused by the server, so the open fails with that error and
    // the connection ends closed.
    const TADOError error = failure(connection, [&] { connection.Open(); });
    EXPECT_EQ(error.Description, u"Session settings are refused."_s);
    EXPECT_FALSE(connection.Connected());
}

TEST_F(FreeTdsTest, PasswordsWithSeparatorsOrBracesLogIn)
{
    // Each password holds separators, quotes, braces or spaces that the connection string must
    // carry intact.
    for (const QString& password : {u"p;w{d=x\"'"_s, u"a}b= c "_s, u"{x"_s}) {
        server.addLogin(u"sa"_s, password);
        // The connection is closed before its string is replaced, so each pass logs in again.
        connection.Close();
        connection.SetConnectionString(oledbString(password));
        connection.Open();
        EXPECT_TRUE(connection.Connected()) << password.toStdString();
    }
    // Three passes give three logins.
    EXPECT_EQ(server.loginCount(), 3);
}

TEST_F(FreeTdsTest, ARefusedConnectionFailsWithTheDriversText)
{
    const quint16 port = server.port();
    // The port is read before the server stops, so the string points at a port where nothing
    // listens.
    server.stop();
    connection.SetConnectionString(u"Provider=SQLOLEDB.1;User ID=sa;Password=secret;Data Source=127.0.0.1,%1"_s.arg(port));
    const TADOError error = failure(connection, [&] { connection.Open(); });
    EXPECT_EQ(error.SQLState, u"08S01"_s);
    EXPECT_EQ(error.NativeError, 20009);
    EXPECT_TRUE(error.Description.contains(u"Unable to connect: Adaptive Server is unavailable or does not exist"_s))
        << error.Description.toStdString();
    EXPECT_FALSE(connection.Connected());
}

TEST_F(FreeTdsTest, AMalformedConnectionStringNeverReachesTheServer)
{
    // The value of Password opens a quote that never closes.
    connection.SetConnectionString(u"Provider=SQLOLEDB.1;Password=\"secret;Data Source=127.0.0.1,%1"_s.arg(server.port()));
    const TADOError error = failure(connection, [&] { connection.Open(); });
    EXPECT_EQ(error.Description, u"The connection string is not well formed: "
                                 u"the value of \"Password\" has no closing quote"_s);
    // Parsing fails before any login is tried.
    EXPECT_EQ(server.loginCount(), 0);
    EXPECT_FALSE(connection.Connected());
}

TEST_F(FreeTdsTest, ATimeOutLeavesTheConnectionUsable)
{
    tds::Reply slow{{oneRow(1)}};
    // The reply comes 30 seconds late while the command time-out is 1 second.
    slow.delay = std::chrono::seconds(30);
    server.answer(u"slow"_s, slow);
    server.answer(u"quick"_s, tds::Reply{{oneRow(2)}});
    query.SetCommandTimeout(1);
    const TADOError error = openFailure(u"slow"_s);
    EXPECT_EQ(error.SQLState, u"HYT00"_s);
    EXPECT_TRUE(connection.Connected());
    open(u"quick"_s);
    // The next statement reads its own row, 2, not the late row of the timed-out one.
    EXPECT_EQ(query.Fields(0).AsString(), u"2"_s);
}

TEST_F(FreeTdsTest, TheDriverTakesTheProgramsTimeOuts)
{
    // Large time-outs are passed to the driver and cause no error.
    connection.SetConnectionTimeout(300);
    query.SetCommandTimeout(300);
    server.answer(u"select id"_s, tds::Reply{{oneRow(3)}});
    open(u"select id"_s);
    EXPECT_EQ(query.Fields(0).AsString(), u"3"_s);
    EXPECT_TRUE(connection.Errors().empty());
}

TEST_F(FreeTdsTest, ADroppedLinkIsAnErrorNotAHang)
{
    tds::GeneratedResultSet many{{idColumn}, 100000, [](std::uint64_t index, tds::Row& row) { row[0] = qint64(index); }};
    tds::Reply dropping{{many}};
    // The link drops after 10 of the 100,000 generated rows, mid-result.
    dropping.dropLinkAfterRows = 10;
    server.answer(u"select many"_s, dropping);
    const TADOError error = openFailure(u"select many"_s);
    EXPECT_EQ(error.Description, u"Unexpected EOF from the server"_s);
    EXPECT_EQ(error.NativeError, 20017);
    // Unlike a server error or a time-out, a lost link leaves the connection closed.
    EXPECT_FALSE(connection.Connected());
    query.SetSQLText(u"select many"_s);
    // A further open on the lost connection throws too.
    EXPECT_THROW(query.Open(), EDatabaseError);
}

struct ParameterCase {
    QString typed;
    QString received;
};

class FreeTdsParameterRule : public FreeTdsTest, public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(FreeTdsParameterRule, SendsTheParsedText)
{
    // Any batch is answered with one row, so only the text the server receives matters.
    server.setHandler([](const tds::Batch&) { return tds::Reply{{oneRow(1)}}; });
    open(GetParam().typed);
    EXPECT_EQ(statementsReceived(), QStringList{GetParam().received});
}

// Colons inside quotes, double quotes or backticks are kept; a :: outside quotes is sent as a
// single colon; a bare \r becomes \r\n; and \r\n is appended at the end.
INSTANTIATE_TEST_SUITE_P(
    Table, FreeTdsParameterRule,
    ::testing::Values(ParameterCase{u"select ':a', \":b\", `:c`"_s, u"select ':a', \":b\", `:c`\r\n"_s},
                      ParameterCase{u"select 1::int"_s, u"select 1:int\r\n"_s},
                      ParameterCase{u"select '::'\rfrom t"_s, u"select '::'\r\nfrom t\r\n"_s},
                      ParameterCase{u"select 'it''s' as \"::\""_s, u"select 'it''s' as \"::\"\r\n"_s}));

TEST_F(FreeTdsTest, APlaceholderLeftInTheStatementIsAnError)
{
    server.setHandler([](const tds::Batch&) { return tds::Reply{{oneRow(1)}}; });
    // The second statement shows that a colon inside square brackets still counts as a
    // placeholder.
    for (const QString& sql : {u"select * from t where id = :id"_s, u"use [a:b]"_s}) {
        query.SetSQLText(sql);
        const TADOError open = failure(connection, [&] { query.Open(); });
        EXPECT_EQ(open.Description, u"Parameter object is improperly defined. Inconsistent or incomplete information was provided."_s);
        // ExecSQL fails with the same description as Open.
        const TADOError exec = failure(connection, [&] { query.ExecSQL(); });
        EXPECT_EQ(exec.Description, open.Description);
        EXPECT_TRUE(connection.Connected());
    }
    // No statement reached the server: both failures happen before sending.
    EXPECT_EQ(statementsReceived(), QStringList());
}

} // namespace
