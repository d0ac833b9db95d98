/*
 * Checks deleting the focused record with Ctrl+Delete in a grid over a SQLite table: the
 * confirmation prompt, finding the record after a sort, the effect of the delete options, the
 * results where deletion is refused with a reason, and a blank inserted row that is dropped.
 * Prompts are answered from a script and recorded, so each test can check what was asked. The
 * table is read back through a separate query, so the checks see what the table holds rather than
 * the grid's rows.
 */
#include "SqliteGrid.h"
#include "app/ScriptedPrompts.h"
#include "support/QtPrinters.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class GridDelete : public SqliteGrid {
protected:
    GridDelete()
    {
        makeNumberedTable(5);
        // tags refers to ids 2 and 3 and has no primary key, which the refusal cases rely on.
        exec(u"create table tags(id integer references t(id), tag varchar(10))"_s);
        exec(u"insert into tags values(2, 'red'), (3, 'blue')"_s);
    }

    void show(const QString& sql)
    {
        open(sql);
        makeColumns();
        grid.show();
        // The grid needs focus for the key clicks to reach it.
        grid.setFocus();
    }

    void pressCtrlDelete() { QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier); }

    // The ids left in table t.
    QStringList idsInTable()
    {
        // A query of its own on the same connection, so the grid's dataset and its current record
        // are left alone.
        data::TADOQuery check;
        check.SetConnection(&connection);
        check.SetSQLText(u"select id from t order by id"_s);
        check.Open();
        QStringList ids;
        for (; !check.Eof(); check.Next())
            ids.append(check.Fields(0).AsString());
        return ids;
    }

    app::ScriptedPrompts prompts;
};

TEST_F(GridDelete, AsksAndDeletesTheFocusedRecordOfAKeyedTable)
{
    show(u"select id, name from t order by id"_s);
    // Record 3 is id 3; after the delete the same record number holds id 4, at row index 2.
    query.SetRecNo(3);
    prompts.answerMessageBox(true);
    pressCtrlDelete();

    ASSERT_EQ(prompts.shown().size(), 1U);
    const app::ScriptedPrompts::Shown& question = prompts.shown()[0];
    EXPECT_EQ(question.caption, u"Confirm"_s);
    EXPECT_EQ(question.text, u"Delete record?"_s);
    EXPECT_EQ(question.icon, app::MessageIcon::Question);
    EXPECT_EQ(question.buttons, app::MessageButtons::OkCancel);
    EXPECT_EQ(idsInTable(), (QStringList{u"1"_s, u"2"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(shownTexts(0), (QStringList{u"1"_s, u"2"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(query.RecNo(), 3);
    EXPECT_EQ(query.FieldByName(u"id"_s).AsString(), u"4"_s);
    EXPECT_EQ(grid.FocusedRowIndex(), 2);
}

TEST_F(GridDelete, FindsTheRecordAfterASortAndDeletesTheLastOne)
{
    show(u"select name, id from t"_s);
    // After the sort, positions no longer follow the table's order, so the deleted row must be
    // found by its key; focus then rests on the new last row, index 3.
    query.Sort(1, false);
    query.Last(); // id 1
    prompts.answerMessageBox(true);
    pressCtrlDelete();

    EXPECT_EQ(idsInTable(), (QStringList{u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(shownTexts(1), (QStringList{u"5"_s, u"4"_s, u"3"_s, u"2"_s}));
    EXPECT_EQ(grid.FocusedRowIndex(), 3);
}

TEST_F(GridDelete, KeepsTheRecordWhenTheQuestionIsCancelled)
{
    show(u"select id, name from t order by id"_s);
    prompts.answerMessageBox(false);
    pressCtrlDelete();

    EXPECT_EQ(prompts.shown().size(), 1U);
    EXPECT_EQ(idsInTable().size(), 5);
    EXPECT_EQ(grid.model()->rowCount(), 5);
}

TEST_F(GridDelete, DeletesWithoutAskingWithoutConfirmDelete)
{
    show(u"select id from t order by id"_s);
    grid.SetOptionsDB(grid.OptionsDB() & ~grid::DBOptions(grid::dgoConfirmDelete));
    // With no confirmation the focused first record, id 1, is deleted at once.
    pressCtrlDelete();

    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(idsInTable(), (QStringList{u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
}

TEST_F(GridDelete, DoesNothingWithoutCanDelete)
{
    show(u"select id from t order by id"_s);
    grid.SetOptionsDB(grid.OptionsDB() & ~grid::DBOptions(grid::dgoCanDelete));
    pressCtrlDelete();

    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(idsInTable().size(), 5);
}

struct RefusalCase {
    QString sql;
    QString error;
};

class GridDeleteRefused : public GridDelete, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GridDeleteRefused, ShowsWhyAndChangesNothing)
{
    show(GetParam().sql);
    const int rows = grid.model()->rowCount();
    pressCtrlDelete();

    ASSERT_EQ(prompts.shown().size(), 1U);
    EXPECT_EQ(prompts.shown()[0].icon, app::MessageIcon::Stop);
    EXPECT_EQ(prompts.shown()[0].text, GetParam().error);
    EXPECT_EQ(idsInTable().size(), 5);
    EXPECT_EQ(grid.model()->rowCount(), rows);
}

// Each query breaks one condition for deleting by key: a single source table, the key column
// present, a known source table, a primary key, a single query, each column once, and a non-empty
// key. Tag ids plus 10 give 12 and 13, which match no t row, so t's columns are null on every row.
INSTANTIATE_TEST_SUITE_P(
    Table, GridDeleteRefused,
    ::testing::Values(
        RefusalCase{u"select t.id, t.name, tags.tag from t join tags on tags.id = t.id"_s,
                    u"The record cannot be deleted: its columns come from more than one table."_s},
        RefusalCase{u"select name from t"_s,
                    u"The record cannot be deleted: the result does not hold the key column id of table t."_s},
        RefusalCase{u"select id + 0 as n, 'x' as c from t"_s,
                    u"The record cannot be deleted: the driver does not tell which table it comes from."_s},
        RefusalCase{u"select tag from tags"_s, u"The record cannot be deleted: table tags has no primary key."_s},
        RefusalCase{u"select id, name from t where id < 3 UNION select id, name from t where id > 3"_s,
                    u"The record cannot be deleted: the result combines the rows of several queries."_s},
        RefusalCase{u"select a.id, a.name, b.id from t a join t b on b.id = a.id + 1"_s,
                    u"The record cannot be deleted: it shows column id of table t more than once."_s},
        RefusalCase{u"select t.id, t.name from tags left join t on t.id = tags.id + 10"_s,
                    u"The record cannot be deleted: its key is empty."_s}));

TEST_F(GridDelete, DropsABlankRowInsteadOfDeleting)
{
    show(u"select id from t order by id"_s);
    // Insert adds a blank row that is not in the table; Ctrl+Delete drops it without a prompt,
    // leaving five rows in the grid.
    QTest::keyClick(&grid, Qt::Key_Insert);
    pressCtrlDelete();

    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(grid.model()->rowCount(), 5);
    EXPECT_EQ(idsInTable().size(), 5);
}

} // namespace
