#include "data/EDatabaseError.h"
#include "data/TADOConnection.h"
#include "data/TADOQuery.h"
#include "support/QtPrinters.h"
#include "support/SqliteDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace data;

namespace {

// Which row a delete names, on a real database through the SQLite ODBC driver: a hidden row with id 0,
// a second table with a row that shares a key of t and one equal to a row of t, a view that unites both,
// a table keyed by doubles that print alike and one whose rows fall into one group.
class SqliteKeyedDelete : public ::testing::Test, protected SqliteDatabase {
protected:
    SqliteKeyedDelete()
    {
        exec(u"create table t(id integer primary key, name varchar(10))"_s);
        exec(u"insert into t values (0, 'hidden'), (1, 'one'), (2, 'two')"_s);
        exec(u"create table t2(id integer primary key, name varchar(10))"_s);
        exec(u"insert into t2 values (1, 'other'), (2, 'two')"_s);
        exec(u"create table u(tid integer)"_s);
        exec(u"insert into u values (7)"_s);
        exec(u"create view v as select id, name from t2 union all select id, name from t"_s);
        exec(u"create table r(id real primary key, name text)"_s);
        exec(u"insert into r values (0.1, 'a'), (0.1000000000000001, 'a')"_s);
        exec(u"create table g(id integer primary key, name varchar(10))"_s);
        exec(u"insert into g values (1, 'a'), (2, 'a')"_s);
    }

    QStringList rowsOf(const QString& table)
    {
        TADOQuery check;
        check.SetConnection(&connection);
        check.SetSQLText(u"select id, name from %1 order by id"_s.arg(table));
        check.Open();
        QStringList rows;
        for (; !check.Eof(); check.Next())
            rows.append(check.Fields(0).AsString() + u' ' + check.Fields(1).AsString());
        return rows;
    }

    QStringList rowsOfEveryTable()
    {
        QStringList rows;
        for (const QString& table : {u"t"_s, u"t2"_s, u"r"_s, u"g"_s})
            for (const QString& row : rowsOf(table))
                rows.append(table + u": "_s + row);
        return rows;
    }

    // The text of the error the current record's delete fails with, checked to be the connection's first.
    QString deleteFailure()
    {
        try {
            query.Delete();
        } catch (const EDatabaseError& error) {
            EXPECT_FALSE(connection.Errors().empty());
            if (connection.Errors().empty())
                return error.message();
            EXPECT_EQ(connection.Errors().front().Description, error.message());
            return error.message();
        }
        ADD_FAILURE() << "no error";
        return {};
    }
};

struct RefusedDelete {
    QString sql;
    QString error;
};

class SqliteDeleteRefused : public SqliteKeyedDelete, public ::testing::WithParamInterface<RefusedDelete> {};

TEST_P(SqliteDeleteRefused, LeavesEveryTableAndTheRecords)
{
    const QStringList rows = rowsOfEveryTable();
    ASSERT_EQ(rows.size(), 9);
    open(GetParam().sql);
    const int records = query.RecordCount();
    ASSERT_GT(records, 0);

    EXPECT_EQ(deleteFailure(), GetParam().error);
    EXPECT_EQ(rowsOfEveryTable(), rows);
    EXPECT_EQ(query.RecordCount(), records);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SqliteDeleteRefused,
    ::testing::Values(
        // The driver traces every column of the view to t, where key 1 is another row and key 2 an equal
        // one.
        RefusedDelete{u"select * from v where name = 'other'"_s,
                      u"The record cannot be deleted: the result does not name table t"_s},
        RefusedDelete{u"select * from v where id = 2"_s,
                      u"The record cannot be deleted: the result does not name table t"_s},
        // The shown 0.1000000000000001 reads back as 0.1, the key of the other row.
        RefusedDelete{u"select id, name from r order by id desc"_s,
                      u"The record cannot be deleted: its key column id cannot be compared exactly"_s},
        RefusedDelete{u"select id, name, count(*) from g group by name"_s,
                      u"The record cannot be deleted: column count(*) does not come from a table"_s},
        RefusedDelete{u"select a.id, a.name, b.id, b.name from t a join t b on b.id = a.id + 1 where a.id = 1"_s,
                      u"The record cannot be deleted: it shows column id of table t more than once"_s},
        RefusedDelete{u"select id, name, id from t where id = 1"_s,
                      u"The record cannot be deleted: it shows column id of table t more than once"_s},
        RefusedDelete{u"select t.id, t.name from u left join t on t.id = u.tid"_s,
                      u"The record cannot be deleted: its key is empty"_s}));

TEST_F(SqliteKeyedDelete, NamesTheRowByEveryExactColumnAndANullAsNull)
{
    exec(u"create table f(id integer primary key, x double, d date, m decimal(10,2), s varchar(10), n varchar(10), "
         u"b blob)"_s);
    exec(u"insert into f values (1, 1.0 / 3, '2024-02-29', 12.5, 'x', null, x'00'), "
         u"(2, 0.1 + 0.2, '2024-03-01', -0.75, 'y', null, null)"_s);
    open(u"select id, x, d, m, s, n, b from f order by id"_s);
    query.Delete();
    query.Delete();

    EXPECT_EQ(query.RecordCount(), 0);
    open(u"select count(*) from f"_s);
    EXPECT_EQ(query.Fields(0).AsString(), u"0"_s);
}

TEST_F(SqliteKeyedDelete, RefusesWhenAShownValueIsNoLongerTheTables)
{
    open(u"select id, name from t where id = 1"_s);
    exec(u"update t set name = 'changed' where id = 1"_s);

    EXPECT_EQ(deleteFailure(), u"The record was not deleted: its values name 0 rows of table t"_s);
    EXPECT_EQ(rowsOf(u"t"_s), (QStringList{u"0 hidden"_s, u"1 changed"_s, u"2 two"_s}));
}

TEST_F(SqliteKeyedDelete, AFailingDeleteLeavesTheDriversErrorInTheConnectionsList)
{
    exec(u"create trigger keep before delete on t begin select raise(abort, 'rows of t are kept'); end"_s);
    open(u"select id, name from t where id = 2"_s);

    EXPECT_TRUE(deleteFailure().contains(u"rows of t are kept"_s));
    EXPECT_EQ(rowsOf(u"t"_s).size(), 3);
    EXPECT_EQ(query.RecordCount(), 1);
}

} // namespace
