// Shows a result of 1,000,000 rows x 4 columns (integer, short text, double, text) from a SQLite database
// in a TDataGrid and times what the grid does with it:
//   - binding the open result to the grid and building its columns, with the last record focused;
//   - the model's data() for the display text of every cell, per cell;
//   - one screenful of cells (40 rows, every column) at 10,000 random top rows, per screen;
//   - sorting through the dataset by the integer and by the text column;
//   - moving through every record while the grid follows, as a read-through does with a grid on screen.
//
// Usage: grid_bench [rows]

#include "data/OdbcEnvironment.h"
#include "data/TADOConnection.h"
#include "data/TADOQuery.h"
#include "data/TDataSource.h"
#include "grid/TDataGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

double seconds(QElapsedTimer& timer)
{
    const double elapsed = double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    return elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1'000'000;

    data::OdbcEnvironment environment;
    QTemporaryDir directory;
    data::TADOConnection connection;
    connection.SetConnectionString(QStringLiteral("Provider=MSDASQL.1;Extended Properties=\"Driver=SQLite3;Database=%1\"")
                                       .arg(directory.filePath(QStringLiteral("bench.db"))));
    data::TADOQuery query;
    query.SetConnection(&connection);
    query.SetSQLText(QStringLiteral("create table big(id integer, name varchar(20), amount double, note varchar(60))"));
    query.ExecSQL();
    query.SetSQLText(QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < %1) "
                                    "insert into big select x, 'имя ' || (x * 7919 % %1), x / 3.0, "
                                    "'a somewhat longer note for row ' || x from c")
                         .arg(rows));
    query.ExecSQL();
    query.SetSQLText(QStringLiteral("select id, name, amount, note from big"));
    query.Open();

    QElapsedTimer timer;
    timer.start();
    data::TDataSource source;
    source.SetDataSet(&query);
    grid::TDataGrid grid;
    grid.resize(1000, 700);
    grid.SetDataSource(&source);
    query.Last();
    for (int i = 0; i < query.FieldCount(); ++i) {
        grid::TDataGridColumn* column = grid.CreateColumn();
        column->SetFieldName(query.Fields(i).FieldName());
        column->SetCaption(query.Fields(i).FieldName());
        column->SetWidth(200);
    }
    grid.show();
    QCoreApplication::processEvents();
    std::printf("bind, columns, last record focused and shown: %.3f s (focused row %d of %d)\n", seconds(timer),
                grid.FocusedRowIndex(), query.RecordCount());

    const QAbstractItemModel& model = *grid.model();
    const int columns = model.columnCount();
    qsizetype characters = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            characters += model.index(row, column).data().toString().size();
    const double allCells = seconds(timer);
    std::printf("data() for every cell: %.3f s, %.0f ns a cell (%lld characters)\n", allCells,
                allCells * 1e9 / (double(rows) * columns), static_cast<long long>(characters));

    std::mt19937 random(42);
    std::uniform_int_distribution<int> top(0, std::max(rows - 40, 0));
    const int screens = 10'000;
    for (int screen = 0; screen < screens; ++screen) {
        const int first = top(random);
        for (int row = first; row < std::min(first + 40, rows); ++row)
            for (int column = 0; column < columns; ++column)
                characters += model.index(row, column).data().toString().size();
    }
    std::printf("one screen of cells at a random place: %.1f us\n", seconds(timer) * 1e6 / screens);

    query.Sort(0, false);
    std::printf("sort by the integer column: %.3f s\n", seconds(timer));
    query.Sort(1, true);
    std::printf("sort by the text column: %.3f s\n", seconds(timer));

    for (query.First(); !query.Eof(); query.Next()) {
    }
    const double walk = seconds(timer);
    std::printf("every record with the grid following: %.3f s, %.0f ns a record\n", walk, walk * 1e9 / rows);
    return 0;
}
