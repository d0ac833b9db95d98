/*
 * Tests sorting and deleting the records of a TADOQuery opened on a four-row SQLite table. The
 * fixture creates the table and opens it ordered by id, and ids() lists the id column by record
 * number. Sort is checked for nulls, dates, doubles, bytes and text, for ties, for the current
 * record and bookmarks, and for data-source notifications. Delete is checked for the current
 * record it leaves, bookmarks to deleted rows, rows gone behind the query, composite keys and a
 * closed query.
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

// Sorting a result and deleting its records, on a real database through the SQLite ODBC driver.
class SqliteRecordOrder : public ::testing::Test, protected SqliteDatabase {
protected:
    SqliteRecordOrder()
    {
        exec(u"create table t(id integer primary key, d date, x double, b blob, s varchar(10))"_s);
        exec(u"insert into t values (1, '2024-03-01', 2.5, x'02', 'b'), (2, null, -1, x'0100', 'a'), "
             u"(3, '2023-12-31', null, null, 'c'), (4, '2024-01-15', 2.5, x'01', null)"_s);
        open(u"select id, d, x, b, s from t order by id"_s);
    }

    QStringList ids()
    {
        QStringList texts;
        // Record numbers run from 1 to RecordCount().
        for (int recNo = 1; recNo <= query.RecordCount(); ++recNo)
            texts.append(query.Fields(0).DisplayTextAt(recNo));
        return texts;
    }
};

struct SortCase {
    int field;
    bool ascending;
    QStringList ids;
};

class SqliteSort : public SqliteRecordOrder, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SqliteSort, OrdersTheRecordsByTheFieldsValues)
{
    query.Sort(GetParam().field, GetParam().ascending);
    EXPECT_EQ(ids(), GetParam().ids);
}

// Nulls first ascending and last descending; dates by day, doubles by value, bytes byte by byte; equal
// values keep the order they had.
INSTANTIATE_TEST_SUITE_P(Table, SqliteSort,
                         ::testing::Values(SortCase{1, true, {u"2"_s, u"3"_s, u"4"_s, u"1"_s}},
                                           SortCase{1, false, {u"1"_s, u"4"_s, u"3"_s, u"2"_s}},
                                           SortCase{2, true, {u"3"_s, u"2"_s, u"1"_s, u"4"_s}},
                                           SortCase{2, false, {u"1"_s, u"4"_s, u"2"_s, u"3"_s}},
                                           SortCase{3, true, {u"3"_s, u"4"_s, u"2"_s, u"1"_s}},
                                           SortCase{4, true, {u"4"_s, u"2"_s, u"1"_s, u"3"_s}}));

TEST_F(SqliteRecordOrder, SortKeepsTheCurrentRecordAndBookmarks)
{
    // Record 3 is id 3, dated 2023-12-31, which the ascending sort by date moves to record number
    // 2.
    query.SetRecNo(3);
    const QString bookmark = query.Bookmark();
    query.Sort(1, true);

    EXPECT_EQ(query.Fields(0).AsString(), u"3"_s);
    EXPECT_EQ(query.RecNo(), 2);
    EXPECT_EQ(query.Bookmark(), bookmark);
    query.Last();
    query.GotoBookmark(bookmark);
    EXPECT_EQ(query.Fields(0).AsString(), u"3"_s);
}

TEST_F(SqliteRecordOrder, SortTellsTheControlsOnceTheyAreEnabled)
{
    TDataSource source;
    source.SetDataSet(&query);
    RecordingLink link;
    link.SetDataSource(&source);

    // Sort reaches the link as one "changed".
    query.Sort(0, false);
    EXPECT_EQ(link.told, (QStringList{u"changed"_s}));
    // While controls are disabled Sort tells the link nothing; EnableControls then sends a single
    // "changed".
    query.DisableControls();
    query.Sort(0, true);
    EXPECT_EQ(link.told.size(), 1);
    query.EnableControls();
    EXPECT_EQ(link.told, (QStringList{u"changed"_s, u"changed"_s}));
}

TEST_F(SqliteRecordOrder, DeleteRemovesTheRowAndTheRecord)
{
    // Record 2 is id 2. After the delete, the next record, id 3, becomes current.
    query.SetRecNo(2);
    const QString deleted = query.Bookmark();
    query.Delete();

    EXPECT_EQ(ids(), (QStringList{u"1"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(query.Fields(0).AsString(), u"3"_s);
    EXPECT_THROW(query.GotoBookmark(deleted), EDatabaseError);
    // Reopening shows the row is gone from the table as well as from the records.
    open(u"select id from t order by id"_s);
    EXPECT_EQ(ids(), (QStringList{u"1"_s, u"3"_s, u"4"_s}));
}

TEST_F(SqliteRecordOrder, DeletingTheLastRecordMakesThePreviousCurrent)
{
    query.Sort(0, false);
    // After the descending sort the last record is id 1, so deleting it leaves id 2, the one
    // before it, current.
    query.Last();
    query.Delete();

    EXPECT_EQ(ids(), (QStringList{u"4"_s, u"3"_s, u"2"_s}));
    EXPECT_EQ(query.Fields(0).AsString(), u"2"_s);

    // Once the last record is deleted there is no current record and both Eof and Bof hold.
    while (query.RecordCount() > 0)
        query.Delete();
    EXPECT_FALSE(query.hasCurrent());
    EXPECT_TRUE(query.Eof());
    EXPECT_TRUE(query.Bof());
}

TEST_F(SqliteRecordOrder, FirstFindsNoRecordOnceEveryOneIsDeleted)
{
    while (query.RecordCount() > 0)
        query.Delete();
    query.First();

    EXPECT_TRUE(query.Eof());
    EXPECT_TRUE(query.Bof());
    EXPECT_FALSE(query.hasCurrent());
    // With no records, First sets the record number to 0.
    EXPECT_EQ(query.RecNo(), 0);
}

TEST_F(SqliteRecordOrder, DeleteOfARowThatIsGoneChangesNothing)
{
    // The row is removed behind the query's back. The failed delete keeps all 4 records and leaves
    // id 1 current.
    exec(u"delete from t where id = 1"_s);
    try {
        query.Delete();
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.message(), u"The record was not deleted: its values name 0 rows of table t"_s);
    }
    EXPECT_EQ(query.RecordCount(), 4);
    EXPECT_EQ(query.Fields(0).AsString(), u"1"_s);
}

TEST_F(SqliteRecordOrder, DeleteByATextKeyAndATwoColumnKey)
{
    exec(u"create table k(a varchar(5), b integer, v varchar(5), primary key(a, b))"_s);
    exec(u"insert into k values('x', 1, 'one'), ('x', 2, 'two'), ('y', 1, 'три')"_s);
    // The key columns a and b are shown out of order and after v, so the delete has to find the
    // key among the shown columns by name.
    open(u"select v, b, a from k order by v"_s);
    query.Last(); // три
    query.Delete();

    open(u"select v from k order by v"_s);
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.Fields(0).DisplayTextAt(1), u"one"_s);
    EXPECT_EQ(query.Fields(0).DisplayTextAt(2), u"two"_s);
}

TEST(DataSetDelete, IsRefusedForAClosedQuery)
{
    TADOQuery query;
    // A query that was never opened refuses CheckDelete.
    EXPECT_THROW(query.CheckDelete(), EDatabaseError);
}

} // namespace
