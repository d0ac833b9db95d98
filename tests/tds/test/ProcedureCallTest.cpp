#include "tds/test/StandInFixture.h"

#include <QUuid>

namespace tds {

// Lets googletest show a failing Parameter as name, declared type and value. The visit picks one
// form per variant alternative: NULL, a quoted string, hex bytes after 0x, toString for QUuid and
// QDateTime, and operator<< for the rest.
void PrintTo(const Parameter& parameter, std::ostream* out)
{
    *out << parameter.name.toStdString() << ' ' << parameter.type.toStdString() << " = ";
    std::visit(
        [out](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, Null>)
                *out << "NULL";
            else if constexpr (std::is_same_v<T, QString>)
                *out << '\'' << value.toStdString() << '\'';
            else if constexpr (std::is_same_v<T, QByteArray>)
                *out << "0x" << value.toHex().toStdString();
            else if constexpr (std::is_same_v<T, QUuid> || std::is_same_v<T, QDateTime>)
                *out << value.toString().toStdString();
            else
                *out << value;
        },
        parameter.value);
}

namespace test {
namespace {

// Remote procedure calls and transaction requests, as the FreeTDS driver sends them for catalog functions,
// statements with bound parameters, and a connection without autocommit.
class ProcedureCalls : public StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        connect(connection);
    }

    // The key columns SQLPrimaryKeys lists, with their positions: "id 1".
    std::vector<QString> primaryKeys(const QString& catalog, const QString& schema, const QString& table)
    {
        OdbcStatement statement(connection);
        const SQLRETURN rc = statement.primaryKeys(catalog, schema, table);
        EXPECT_EQ(rc, SQL_SUCCESS) << firstDiagnostic(statement.diagnostics()).toStdString();
        std::vector<QString> keys;
        // The SQLPrimaryKeys result has COLUMN_NAME and KEY_SEQ in its 4th and 5th columns, read
        // here by zero-based index 3 and 4. A NULL shows as the word NULL instead of dropping the
        // row.
        for (const TextRow& row : statement.fetchAllText())
            keys.push_back(row.at(3).value_or(u"NULL"_s) + u' ' + row.at(4).value_or(u"NULL"_s));
        return keys;
    }

    OdbcConnection connection;
};

TEST_F(ProcedureCalls, PrimaryKeysListTheKeyGivenForTheTable)
{
    // The key is set for "Заказы" but looked up as "заказы", so the first lookup expects a match
    // regardless of case. "people" exists only under schema hr, so it is found with no schema and
    // not under dbo.
    server.setPrimaryKey(u"Заказы"_s, {u"Год"_s, u"Номер"_s});
    server.setPrimaryKey(u"people"_s, {u"id"_s}, u"hr"_s);

    EXPECT_EQ(primaryKeys(demoDatabase, u"dbo"_s, u"заказы"_s), (std::vector{u"Год 1"_s, u"Номер 2"_s}));
    EXPECT_EQ(primaryKeys({}, {}, u"people"_s), (std::vector{u"id 1"_s}));
    EXPECT_EQ(primaryKeys({}, u"dbo"_s, u"people"_s), std::vector<QString>());
    EXPECT_EQ(primaryKeys({}, {}, u"nothing"_s), std::vector<QString>());

    const auto calls = server.receivedBatches();
    // Four primaryKeys() calls give four recorded calls, the two that find nothing included.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, RequestKind::ProcedureCall);
    EXPECT_EQ(calls[0].procedure, u"sp_pkeys"_s);
    // A procedure call has no batch text. Worked sizes: "Склад" is 5 Cyrillic letters of 2 UTF-8
    // bytes each, giving nvarchar(10), and "заказы" gives 6 × 2 = 12.
    EXPECT_EQ(calls[0].text, QString());
    // The driver sizes these parameters by their UTF-8 bytes.
    EXPECT_EQ(calls[0].parameters, (std::vector<Parameter>{{u"@table_qualifier"_s, u"nvarchar(10)"_s, demoDatabase},
                                                            {u"@table_owner"_s, u"nvarchar(3)"_s, u"dbo"_s},
                                                            {u"@table_name"_s, u"nvarchar(12)"_s, u"заказы"_s}}));
    // The empty catalog and schema went as no value, so only @table_name is sent.
    EXPECT_EQ(calls[1].parameters, (std::vector<Parameter>{{u"@table_name"_s, u"nvarchar(6)"_s, u"people"_s}}));
}

TEST_F(ProcedureCalls, PrimaryKeysOfAnotherDatabaseFailAsOnTheServer)
{
    server.setPrimaryKey(u"people"_s, {u"id"_s});
    OdbcStatement statement(connection);
    // Asking for keys in master, not the connection's database, makes the call fail with the
    // server's native number in the first record.
    EXPECT_EQ(statement.primaryKeys(u"master"_s, {}, u"people"_s), SQL_ERROR);
    const auto records = statement.diagnostics();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].native, 15250);
}

TEST_F(ProcedureCalls, BoundParametersArriveAsExecuteSqlWithTheirDeclaredNamesTypesAndValues)
{
    // The driver turns each ? into @P1 to @P6 in order, so the reply is scripted under that text.
    const QString statementText = u"DELETE FROM [people] WHERE [id] = ? AND [x] = ? AND [name] = ? AND [g] = ? AND [b] = ? AND [n] = ?"_s;
    server.answer(u"DELETE FROM [people] WHERE [id] = @P1 AND [x] = @P2 AND [name] = @P3 AND [g] = @P4 AND [b] = @P5 "
                  u"AND [n] = @P6"_s,
                  Reply{RowCount{1}});
    SQLBIGINT id = -9007199254740993;
    double x = 0.1;
    QString name = u"Борис «Б»"_s;
    // The indicator counts UTF-16 bytes, two per QChar: 9 characters give 18. The column size
    // below is the character count, 9, which comes back as nvarchar(9), not as a UTF-8 byte count.
    SQLLEN nameLength = name.size() * 2;
    const QUuid uuid(u"{6f9619ff-8b86-d011-b42d-00c04fc964ff}"_s);
    // Data4 starts zeroed because an array cannot be initialised from another array; the next line
    // copies QUuid's eight bytes into it.
    SQLGUID guid{uuid.data1, uuid.data2, uuid.data3, {}};
    std::copy(std::begin(uuid.data4), std::end(uuid.data4), guid.Data4);
    QByteArray bytes = QByteArray::fromHex("00ff10");
    SQLLEN bytesLength = bytes.size();
    // SQL_NULL_DATA sends parameter 6 as NULL, so the 0 in `unused` never arrives and the server
    // records Null.
    SQLLEN nullIndicator = SQL_NULL_DATA;
    SQLINTEGER unused = 0;

    OdbcStatement statement(connection);
    ASSERT_EQ(statement.bind(1, SQL_C_SBIGINT, SQL_BIGINT, 0, &id, 0, nullptr), SQL_SUCCESS);
    ASSERT_EQ(statement.bind(2, SQL_C_DOUBLE, SQL_DOUBLE, 0, &x, 0, nullptr), SQL_SUCCESS);
    ASSERT_EQ(statement.bind(3, SQL_C_WCHAR, SQL_WVARCHAR, SQLULEN(name.size()), name.data(), nameLength, &nameLength),
              SQL_SUCCESS);
    ASSERT_EQ(statement.bind(4, SQL_C_GUID, SQL_GUID, 0, &guid, 0, nullptr), SQL_SUCCESS);
    ASSERT_EQ(statement.bind(5, SQL_C_BINARY, SQL_VARBINARY, SQLULEN(bytes.size()), bytes.data(), bytesLength, &bytesLength),
              SQL_SUCCESS);
    ASSERT_EQ(statement.bind(6, SQL_C_SLONG, SQL_INTEGER, 0, &unused, 0, &nullIndicator), SQL_SUCCESS);
    ASSERT_EQ(statement.execute(statementText), SQL_SUCCESS) << firstDiagnostic(statement.diagnostics()).toStdString();
    EXPECT_EQ(statement.rowCount(), 1);

    const Batch call = server.receivedBatches().back();
    EXPECT_EQ(call.kind, RequestKind::ProcedureCall);
    EXPECT_EQ(call.procedure, u"sp_executesql"_s);
    EXPECT_EQ(call.text, u"DELETE FROM [people] WHERE [id] = @P1 AND [x] = @P2 AND [name] = @P3 AND [g] = @P4 AND [b] = @P5 "
                         u"AND [n] = @P6"_s);
    // Each declared type follows from the C and SQL types bound above; the string and binary
    // lengths come from the column sizes 9 and 3.
    EXPECT_EQ(call.parameters, (std::vector<Parameter>{{u"@P1"_s, u"bigint"_s, qint64(id)},
                                                        {u"@P2"_s, u"float"_s, 0.1},
                                                        {u"@P3"_s, u"nvarchar(9)"_s, name},
                                                        {u"@P4"_s, u"uniqueidentifier"_s, uuid},
                                                        {u"@P5"_s, u"varbinary(3)"_s, bytes},
                                                        {u"@P6"_s, u"int"_s, Null{}}}));
}

// The stand-in records what arrived: this driver cuts longer bound values to these sizes.
TEST_F(ProcedureCalls, LongTextAndBinaryParametersArriveAsTheDriverCutsThem)
{
    server.answer(u"DELETE FROM t WHERE a = @P1 AND b = @P2"_s, Reply{RowCount{1}});
    // 6000 characters: 3000 Ж, then 3000 z. The cut to 4000 keeps all the Ж and 1000 z, and the
    // 9000 bytes arrive as the first 8000.
    QString text = QString(3000, u'Ж') + QString(3000, u'z');
    SQLLEN textLength = text.size() * 2;
    QByteArray bytes(9000, '\x7f');
    SQLLEN bytesLength = bytes.size();
    OdbcStatement statement(connection);
    ASSERT_EQ(statement.bind(1, SQL_C_WCHAR, SQL_WVARCHAR, SQLULEN(text.size()), text.data(), textLength, &textLength),
              SQL_SUCCESS);
    ASSERT_EQ(statement.bind(2, SQL_C_BINARY, SQL_VARBINARY, SQLULEN(bytes.size()), bytes.data(), bytesLength, &bytesLength),
              SQL_SUCCESS);
    ASSERT_EQ(statement.execute(u"DELETE FROM t WHERE a = ? AND b = ?"_s), SQL_SUCCESS)
        << firstDiagnostic(statement.diagnostics()).toStdString();

    const std::vector<Parameter> parameters = server.receivedBatches().back().parameters;
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters[0].type, u"nvarchar(4000)"_s);
    EXPECT_TRUE(parameters[0].value == Value(text.left(4000)));
    EXPECT_EQ(parameters[1].type, u"varbinary(8000)"_s);
    EXPECT_TRUE(parameters[1].value == Value(bytes.left(8000)));
}

// One CallReplies case. The expected rowCount is compared only when rc succeeds.
struct CallReplyCase {
    Reply reply;
    SQLRETURN rc;
    SQLLEN rowCount;
    SQLINTEGER native; // of the first diagnostic record; 0 for none
};

class CallReplies : public ProcedureCalls, public ::testing::WithParamInterface<CallReplyCase> {};

TEST_P(CallReplies, EndInsideTheProcedureAndReachTheClient)
{
    server.answer(u"UPDATE t SET a = @P1"_s, GetParam().reply);
    SQLINTEGER value = 5;
    OdbcStatement statement(connection);
    ASSERT_EQ(statement.bind(1, SQL_C_SLONG, SQL_INTEGER, 0, &value, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(statement.execute(u"UPDATE t SET a = ?"_s), GetParam().rc);
    const auto records = statement.diagnostics();
    // No records counts as native 0, so the info case with number 0 is checked the same way.
    EXPECT_EQ(records.empty() ? 0 : records[0].native, GetParam().native);
    if (SQL_SUCCEEDED(GetParam().rc)) {
        EXPECT_EQ(statement.rowCount(), GetParam().rowCount);
    }

    // The connection serves the next statement.
    server.answer(u"select 1"_s, Reply{ResultSet{{{u"one"_s, ColumnType::Int}}, {{qint64(1)}}}});
    OdbcStatement next(connection);
    ASSERT_EQ(next.execute(u"select 1"_s), SQL_SUCCESS);
    EXPECT_EQ(next.fetchAllText(), (std::vector<TextRow>{{u"1"_s}}));
}

// Counts of 3 and 0 succeed with that count. A server error gives SQL_ERROR with number 547. An
// info before a count of 1 succeeds with info and keeps the count.
INSTANTIATE_TEST_SUITE_P(
    Table, CallReplies,
    ::testing::Values(CallReplyCase{Reply{RowCount{3}}, SQL_SUCCESS, 3, 0},
                      CallReplyCase{Reply{RowCount{0}}, SQL_SUCCESS, 0, 0},
                      CallReplyCase{Reply{ServerError{.number = 547, .text = u"The DELETE statement conflicted."_s}},
                                    SQL_ERROR, 0, 547},
                      CallReplyCase{Reply{Info{.number = 0, .text = u"готово"_s}, RowCount{1}}, SQL_SUCCESS_WITH_INFO, 1, 0}));

TEST_F(ProcedureCalls, AnUnscriptedCallIsAnErrorNamingIt)
{
    SQLINTEGER value = 5;
    OdbcStatement statement(connection);
    ASSERT_EQ(statement.bind(1, SQL_C_SLONG, SQL_INTEGER, 0, &value, 0, nullptr), SQL_SUCCESS);
    // Nothing is scripted for this call, so the error message names the procedure and the
    // rewritten text, select @P1.
    EXPECT_EQ(statement.execute(u"select ?"_s), SQL_ERROR);
    const auto records = statement.diagnostics();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].native, 50000);
    EXPECT_EQ(records[0].text, u"[FreeTDS][SQL Server]No reply is scripted for this call: sp_executesql select @P1"_s);
}

TEST_F(ProcedureCalls, TransactionRequestsAreAnsweredAndRecorded)
{
    server.answer(u"DELETE FROM t"_s, Reply{RowCount{2}});
    ASSERT_EQ(connection.setAutocommit(false), SQL_SUCCESS);
    EXPECT_EQ(OdbcStatement(connection).execute(u"DELETE FROM t"_s), SQL_SUCCESS);
    EXPECT_EQ(connection.endTransaction(SQL_ROLLBACK), SQL_SUCCESS);
    EXPECT_EQ(OdbcStatement(connection).execute(u"DELETE FROM t"_s), SQL_SUCCESS);
    EXPECT_EQ(connection.endTransaction(SQL_COMMIT), SQL_SUCCESS);
    EXPECT_EQ(connection.setAutocommit(true), SQL_SUCCESS);

    // The driver begins the next transaction with each commit and rollback, and ends the last one when
    // autocommit comes back.
    EXPECT_EQ(server.receivedTexts(), (QStringList{u"BEGIN TRANSACTION"_s, u"DELETE FROM t"_s, u"ROLLBACK TRANSACTION"_s,
                                                   u"DELETE FROM t"_s, u"COMMIT TRANSACTION"_s, u"ROLLBACK TRANSACTION"_s}));
    // The first recorded request is the BEGIN TRANSACTION sent when autocommit went off; it
    // carries kind Transaction, though its text also shows in receivedTexts.
    EXPECT_EQ(server.receivedBatches().front().kind, RequestKind::Transaction);
}

} // namespace
} // namespace test
} // namespace tds
