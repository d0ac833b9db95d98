/*
 * Tests deleting the current record of a query over SQL Server when browse base tables is asked
 * for. The delete looks up the table's primary key with sp_pkeys once per result and sends a
 * DELETE, with one parameter per shown column, through sp_executesql inside a transaction. The
 * record is dropped when the server reports one row; it is kept when the count is 0 or 2 or the
 * server answers with an error. The fixture scripts the server's replies to the select and the
 * DELETE, and its helpers give the failure text and tell whether any DELETE went out.
 * Parameterised suites cover results the delete refuses before sending anything and deletes the
 * server does not carry out.
 */
#include "StandInTest.h"
#include "data/EDatabaseError.h"
#include "support/QtPrinters.h"

using namespace Qt::StringLiterals;
using namespace data;

namespace {

using tds::ColumnType;

// Keyed deletes on SQL Server through the FreeTDS driver: the stand-in tells the tables of a result's
// columns in browse mode, lists primary keys for sp_pkeys and answers the DELETE that sp_executesql brings.
// Table dbo.people has the key Номер and the rows 1 Анна, 2 Борис, 3 Вера.
tds::Column peopleColumn(const QString& name, ColumnType type, int length = 0, bool key = false)
{
    // The key flag tells whether the column belongs to the table's primary key; the source names
    // the table in three parts, catalog, owner and name.
    tds::Column column{name, type, length};
    column.source = tds::ColumnSource{{u"master"_s, u"dbo"_s, u"people"_s}, {}, key};
    return column;
}

class FreeTdsKeyedDelete : public StandInTest {
protected:
    // Fills the same three rows for whatever columns are given: an Int column gets the row's key
    // and any other column its name, so both select * and the renamed select reuse it.
    static tds::ResultSet people(std::vector<tds::Column> columns)
    {
        tds::ResultSet result{std::move(columns)};
        const std::vector<std::pair<qint64, QString>> rows = {{1, u"Анна"_s}, {2, u"Борис"_s}, {3, u"Вера"_s}};
        for (const auto& [key, name] : rows) {
            tds::Row row;
            for (const tds::Column& column : result.columns)
                row.push_back(column.type == ColumnType::Int ? tds::Value(key) : tds::Value(name));
            result.rows.push_back(row);
        }
        return result;
    }

    const tds::Column key = peopleColumn(u"Номер"_s, ColumnType::Int, 0, true);
    const tds::Column name = peopleColumn(u"Имя"_s, ColumnType::NVarChar, 40);
    // The expected DELETE for the plain select: the table in three quoted parts and every shown
    // column in the WHERE, in result order.
    static inline const QString deleteText = uR"(DELETE FROM "master"."dbo"."people" WHERE "Номер" = @P1 AND "Имя" = @P2)"_s;

    void SetUp() override
    {
        StandInTest::SetUp();
        // Every test in this fixture opens with browse base tables asked for.
        query.SetBrowseBaseTables(true);
        // Only people gets a primary key, so sp_pkeys finds none for any other table.
        server.setPrimaryKey(u"people"_s, {u"Номер"_s});
        server.answer(u"select * from people"_s, tds::Reply{people({key, name})});
    }

    void openPeople()
    {
        query.SetSQLText(u"select * from people"_s);
        query.Open();
        // Clearing after the open makes the key lookup the first received batch, as the tests
        // index it.
        server.clearReceivedBatches();
    }

    // The text of the error the current record's delete fails with, checked to be the connection's first.
    QString deleteFailure()
    {
        // Returns the message after checking it equals the first connection error's Description;
        // if Delete does not throw it records a failure and returns an empty string.
        try {
            query.Delete();
        } catch (const EDatabaseError& error) {
            EXPECT_FALSE(connection.Errors().empty());
            if (!connection.Errors().empty()) {
                EXPECT_EQ(connection.Errors().front().Description, error.message());
            }
            return error.message();
        }
        ADD_FAILURE() << "no error";
        return {};
    }

    bool deleteWasSent() const
    {
        // Looks at every batch since the last clear, whatever the case of the word DELETE.
        for (const tds::Batch& batch : server.receivedBatches())
            if (batch.text.contains(u"DELETE"_s, Qt::CaseInsensitive))
                return true;
        return false;
    }
};

TEST_F(FreeTdsKeyedDelete, DeletesTheRowByItsKeyAndShownValuesInATransaction)
{
    server.answer(deleteText, tds::Reply{tds::RowCount{1}});
    openPeople();
    // Next moves to Борис, key 2, whose values become the DELETE's parameters.
    query.Next();
    query.Delete();

    const auto received = server.receivedBatches();
    // At least the lookup, BEGIN, the DELETE, COMMIT and one empty rollback after the commit.
    ASSERT_GE(received.size(), 5u) << server.receivedTexts().join(u" | "_s).toStdString();
    EXPECT_EQ(received[0].procedure, u"sp_pkeys"_s);
    // Each nvarchar parameter is typed with its value's length: 6 for master, 3 for dbo, 6 for
    // people.
    EXPECT_EQ(received[0].parameters,
              (std::vector<tds::Parameter>{{u"@table_qualifier"_s, u"nvarchar(6)"_s, u"master"_s},
                                           {u"@table_owner"_s, u"nvarchar(3)"_s, u"dbo"_s},
                                           {u"@table_name"_s, u"nvarchar(6)"_s, u"people"_s}}));
    EXPECT_EQ(received[1].text, u"BEGIN TRANSACTION"_s);
    EXPECT_EQ(received[2].procedure, u"sp_executesql"_s);
    EXPECT_EQ(received[2].text, deleteText);
    // The key goes as a bigint holding 2 although the column is Int, and Борис as nvarchar(5).
    EXPECT_EQ(received[2].parameters, (std::vector<tds::Parameter>{{u"@P1"_s, u"bigint"_s, qint64(2)},
                                                                   {u"@P2"_s, u"nvarchar(5)"_s, u"Борис"_s}}));
    EXPECT_EQ(received[3].text, u"COMMIT TRANSACTION"_s);
    // FreeTDS begins the next transaction with each commit and rollback; only empty ones follow.
    const QStringList after = server.receivedTexts().mid(4);
    EXPECT_EQ(after, QStringList(after.size(), u"ROLLBACK TRANSACTION"_s));

    // After record 2 goes the cursor stands on the former record 3, whose key reads 3.
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.Fields(0).AsString(), u"3"_s);
    EXPECT_TRUE(connection.Errors().empty());
}

TEST_F(FreeTdsKeyedDelete, ARenamedColumnKeepsItsNameAndNamesTheRowByItsTablesName)
{
    tds::Column renamed = name;
    // The source column is now name while the result calls it Имя, so the WHERE must use the
    // table's own name.
    renamed.source->column = u"name"_s;
    server.answer(u"select Номер, name as Имя from people"_s, tds::Reply{people({key, renamed})});
    const QString renamedDelete = uR"(DELETE FROM "master"."dbo"."people" WHERE "Номер" = @P1 AND "name" = @P2)"_s;
    server.answer(renamedDelete, tds::Reply{tds::RowCount{1}});
    query.SetSQLText(u"select Номер, name as Имя from people"_s);
    query.Open();
    EXPECT_EQ(query.Fields(1).FieldName(), u"Имя"_s);

    query.Delete();
    const auto received = server.receivedBatches();
    // The DELETE is found by its procedure rather than by position among the batches.
    const auto call = std::find_if(received.begin(), received.end(),
                                   [](const tds::Batch& batch) { return batch.procedure == u"sp_executesql"_s; });
    ASSERT_NE(call, received.end());
    EXPECT_EQ(call->text, renamedDelete);
    // The cursor was never moved, so the first record, Анна with key 1, is deleted; Анна gives
    // nvarchar(4).
    EXPECT_EQ(call->parameters, (std::vector<tds::Parameter>{{u"@P1"_s, u"bigint"_s, qint64(1)},
                                                             {u"@P2"_s, u"nvarchar(4)"_s, u"Анна"_s}}));
    EXPECT_EQ(query.RecordCount(), 2);
}

TEST_F(FreeTdsKeyedDelete, TheKeyIsLookedUpOncePerResult)
{
    server.answer(deleteText, tds::Reply{tds::RowCount{1}});
    openPeople();
    query.Delete();
    // The second delete removes the next record using the key found for the first, so three
    // records become one after a single lookup.
    query.Delete();
    int lookups = 0;
    for (const tds::Batch& batch : server.receivedBatches())
        lookups += batch.procedure == u"sp_pkeys"_s ? 1 : 0;
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(query.RecordCount(), 1);
}

struct UnkeyedCase {
    const char* what;
    QString statement;
    // The server's answer to the statement; it must hold at least one row for the test to have a
    // record to delete.
    tds::Reply reply;
    // The exact text Delete must fail with.
    QString error;
};

void PrintTo(const UnkeyedCase& c, std::ostream* out)
{
    *out << c.statement.toStdString();
}

// Reuses the keyed-delete fixture, and its SetUp, for a parameterised suite.
class FreeTdsDeleteRefused : public FreeTdsKeyedDelete, public ::testing::WithParamInterface<UnkeyedCase> {};

TEST_P(FreeTdsDeleteRefused, SendsNoDeleteAndKeepsTheRecords)
{
    server.answer(GetParam().statement, GetParam().reply);
    query.SetSQLText(GetParam().statement);
    query.Open();
    // The record count before the attempt, compared again after it to show nothing was removed.
    const int records = query.RecordCount();
    ASSERT_GT(records, 0);

    EXPECT_EQ(deleteFailure(), GetParam().error);
    // The select is opened directly and stays among the received batches, but its text holds no
    // DELETE.
    EXPECT_FALSE(deleteWasSent()) << server.receivedTexts().join(u" | "_s).toStdString();
    EXPECT_EQ(query.RecordCount(), records);
}

tds::Column expression(const QString& name)
{
    // A column with no source, as the server gives for an expression.
    return tds::Column{name, ColumnType::Int};
}

tds::Column hiddenKey()
{
    tds::Column column{u"Номер"_s, ColumnType::Int};
    column.source = tds::ColumnSource{{u"master"_s, u"dbo"_s, u"people"_s}, {}, true};
    // The hidden flag marks the key the server added to the result; the refused delete names this
    // key as missing from the result.
    column.hidden = true;
    return column;
}

tds::Column fromOrders(const QString& name)
{
    tds::Column column{name, ColumnType::Int};
    // A key column of a second table, so the result mixes people and orders.
    column.source = tds::ColumnSource{{u"master"_s, u"dbo"_s, u"orders"_s}, {}, true};
    return column;
}

tds::Column fromTags(const QString& name)
{
    tds::Column column{name, ColumnType::NVarChar, 10};
    // The source names a table that SetUp registers no key for.
    column.source = tds::ColumnSource{{u"dbo"_s, u"tags"_s}};
    return column;
}

// In the view case the column sources name people while the statement selects from people_view,
// and the delete is refused for that.
INSTANTIATE_TEST_SUITE_P(
    Table, FreeTdsDeleteRefused,
    ::testing::Values(
        UnkeyedCase{"untraced", u"select 1 as n"_s, tds::Reply{tds::ResultSet{{expression(u"n"_s)}, {{qint64(1)}}}},
                    u"The record cannot be deleted: the driver does not tell which table it comes from"_s},
        // The server appends the key it was not asked for; the driver leaves it out.
        UnkeyedCase{"hidden key", u"select Имя from people"_s,
                    tds::Reply{tds::ResultSet{{peopleColumn(u"Имя"_s, ColumnType::NVarChar, 40), hiddenKey()},
                                              {{u"Анна"_s, qint64(1)}}}},
                    u"The record cannot be deleted: the result does not hold the key column Номер of table people"_s},
        UnkeyedCase{"two tables", u"select * from people join orders on 1 = 1"_s,
                    tds::Reply{tds::ResultSet{{peopleColumn(u"Номер"_s, ColumnType::Int, 0, true), fromOrders(u"id"_s)},
                                              {{qint64(1), qint64(5)}}}},
                    u"The record cannot be deleted: its columns come from more than one table"_s},
        UnkeyedCase{"an expression", u"select Номер, Номер + 1 as n from people"_s,
                    tds::Reply{tds::ResultSet{{peopleColumn(u"Номер"_s, ColumnType::Int, 0, true), expression(u"n"_s)},
                                              {{qint64(1), qint64(2)}}}},
                    u"The record cannot be deleted: column n does not come from a table"_s},
        UnkeyedCase{"no primary key", u"select tag from tags"_s,
                    tds::Reply{tds::ResultSet{{fromTags(u"tag"_s)}, {{u"red"_s}}}},
                    u"The record cannot be deleted: table tags has no primary key"_s},
        UnkeyedCase{"through a view", u"select * from people_view"_s,
                    tds::Reply{tds::ResultSet{{peopleColumn(u"Номер"_s, ColumnType::Int, 0, true)}, {{qint64(1)}}}},
                    u"The record cannot be deleted: the result does not name table people"_s}),
    [](const ::testing::TestParamInfo<UnkeyedCase>& paramInfo) {
        // Spaces in the description become underscores because a test name may hold only letters,
        // digits and underscores.
        QString name = QString::fromLatin1(paramInfo.param.what);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

struct MissedDeleteCase {
    tds::Reply reply;
    QString error;
};

void PrintTo(const MissedDeleteCase& c, std::ostream* out)
{
    *out << c.error.toStdString();
}

class FreeTdsDeleteMissed : public FreeTdsKeyedDelete, public ::testing::WithParamInterface<MissedDeleteCase> {};

TEST_P(FreeTdsDeleteMissed, RollsBackAndKeepsTheRecord)
{
    server.answer(deleteText, GetParam().reply);
    openPeople();
    EXPECT_EQ(deleteFailure(), GetParam().error);
    // mid(1) skips the key lookup; the two rollbacks are the one that undoes the delete and the
    // one for the transaction begun after it.
    EXPECT_EQ(server.receivedTexts().mid(1),
              (QStringList{u"BEGIN TRANSACTION"_s, deleteText, u"ROLLBACK TRANSACTION"_s, u"ROLLBACK TRANSACTION"_s}));
    // All three records remain, including the current one.
    EXPECT_EQ(query.RecordCount(), 3);
}

// A count of 0 or 2 rows refuses with the count named in the message, while a server error passes
// its own text through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, FreeTdsDeleteMissed,
    ::testing::Values(
        MissedDeleteCase{tds::Reply{tds::RowCount{0}}, u"The record was not deleted: its values name 0 rows of table people"_s},
        MissedDeleteCase{tds::Reply{tds::RowCount{2}}, u"The record was not deleted: its values name 2 rows of table people"_s},
        MissedDeleteCase{tds::Reply{tds::ServerError{.number = 547, .text = u"The DELETE statement conflicted with the "
                                                                             u"REFERENCE constraint."_s}},
                         u"The DELETE statement conflicted with the REFERENCE constraint."_s}));

} // namespace
