#pragma once

#include "data/TDataSource.h"
#include "grid/TDataGrid.h"
#include "support/SqliteDatabase.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A grid on a result of a real database (the SQLite ODBC driver, a fresh file per test), wired the way the
// workbench wires its result grid.
class SqliteGrid : public ::testing::Test, protected SqliteDatabase {
protected:
    SqliteGrid()
    {
        source.SetDataSet(&query);
        grid.SetDataSource(&source);
        grid.resize(400, 300);
    }

    // A table t(id, name) holding `count` rows: id 1..count, name "row <id>".
    void makeNumberedTable(int count)
    {
        exec(QStringLiteral("create table t(id integer primary key, name varchar(20))"));
        exec(QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < %1) "
                            "insert into t select x, 'row ' || x from c")
                 .arg(count));
    }

    // One column per field, in field order, set up as the workbench sets up its result columns.
    void makeColumns()
    {
        grid.DestroyColumns();
        for (int i = 0; i < query.FieldCount(); ++i) {
            grid::TDataGridColumn* column = grid.CreateColumn();
            column->SetFieldName(query.Fields(i).FieldName());
            column->SetColIndex(i);
            column->SetCaption(query.Fields(i).FieldName());
            column->SetDisableEditor(true);
            column->SetWidth(200);
        }
    }

    // The workbench's read-through: first record, then next until the end of the data.
    void readThrough()
    {
        query.First();
        while (!query.Eof())
            query.Next();
    }

    // The named field's text in every record, in dataset order; the dataset is left where it was.
    QStringList recordTexts(const QString& fieldName)
    {
        const QString bookmark = query.Bookmark();
        QStringList texts;
        query.DisableControls();
        for (query.First(); !query.Eof(); query.Next())
            texts.append(query.FieldByName(fieldName).DisplayText());
        query.GotoBookmark(bookmark);
        query.EnableControls();
        return texts;
    }

    // What the grid shows in one column, row by row.
    QStringList shownTexts(int column)
    {
        QStringList texts;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            texts.append(grid.model()->index(row, column).data().toString());
        return texts;
    }

    data::TDataSource source;
    grid::TDataGrid grid;
};
