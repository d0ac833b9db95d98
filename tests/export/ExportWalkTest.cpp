/*
 * Tests the walk TGridExport's SaveDocument takes over a grid, through RecordingExport, which
 * records each call as "begin", "header", "row N at i", "footer at n" and "end" and writes each as
 * a line. ExportWalk gives a five-record table with record 3 current, and rows and walk build the
 * expected call lists. Tests cover record order and selection, the walk each grid mode takes, the
 * guards for a missing grid, data source or dataset, and a failure at each writer call.
 * RecordingLink records what the data link was told, which shows whether the controls stayed
 * suspended for the walk.
 */
#include "RecordingExport.h"
#include "data/RecordingLink.h"
#include "grid/SqliteGrid.h"
#include "support/QtPrinters.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The walk of TGridExport over a grid on a real result (the SQLite ODBC driver): t(id, name, kind) with
// the records 1 to 5.
class ExportWalk : public SqliteGrid {
protected:
    ExportWalk()
    {
        exec(u"create table t(id integer primary key, name varchar(20), kind varchar(5))"_s);
        exec(u"insert into t values (1, 'one', 'odd'), (2, 'two', 'even'), (3, 'three', 'odd'), "
             "(4, 'four', 'even'), (5, 'five', 'odd')"_s);
        open(u"select id, name, kind from t order by id"_s);
        makeColumns();
        // Record 3 is made current so each test can check it is put back after the walk.
        query.SetRecNo(3);
    }

    QString file() const { return directory.filePath(u"export.txt"_s); }

    // Runs an export and gives the calls it made.
    QStringList exportGrid(bool saveAll)
    {
        RecordingExport exporter(&grid, file(), saveAll);
        exporter.SaveDocument();
        // Every export checks that the file holds exactly the recorded calls, one per line.
        EXPECT_EQ(fileBytes(file()), (exporter.calls.join(u'\n') + u'\n').toUtf8());
        return exporter.calls;
    }

    static QStringList rows(const QStringList& names)
    {
        QStringList calls;
        for (const QString& name : names)
            calls.append(u"row %1 at %2"_s.arg(name).arg(calls.size()));
        return calls;
    }

    static QStringList walk(const QStringList& names)
    {
        // With no names this gives begin, header, "footer at 0" and end.
        return QStringList{u"begin"_s, u"header"_s} + rows(names)
               + QStringList{u"footer at %1"_s.arg(names.size()), u"end"_s};
    }
};

TEST_F(ExportWalk, TakesEveryRecordInDatasetOrderAndPutsTheCurrentRecordBack)
{
    RecordingLink link;
    // The link is attached before the export so that it records every notification.
    link.SetDataSource(&source);

    EXPECT_EQ(exportGrid(true), walk({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(query.RecNo(), 3);
    EXPECT_FALSE(query.ControlsDisabled());
    // Suspended for the whole walk: no record move was told, and the controls were refreshed once.
    EXPECT_EQ(link.told, QStringList{u"changed"_s});
}

TEST_F(ExportWalk, TakesTheSortedOrderOfTheGrid)
{
    // The expected order five, four, one, three, two is alphabetical by the name column.
    query.Sort(1, true);

    EXPECT_EQ(exportGrid(true), walk({u"5"_s, u"4"_s, u"1"_s, u"3"_s, u"2"_s}));
}

TEST_F(ExportWalk, TakesEveryRecordWhenNothingIsSelectedAlsoWithoutSaveAll)
{
    // With no selection, saveAll false still takes every record.
    EXPECT_EQ(exportGrid(false), walk({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
}

TEST_F(ExportWalk, WritesNoRowsForAResultWithoutRecords)
{
    open(u"select id, name, kind from t where id > 10"_s);

    EXPECT_EQ(exportGrid(true), walk({}));
}

TEST_F(ExportWalk, TakesTheSelectedRecordsInTheOrderOfTheirSelection)
{
    // Records are selected as 4, 2, 5, and the walk keeps that order, not the dataset's.
    grid.SelectRecord(bookmarkOf(4));
    grid.SelectRecord(bookmarkOf(2));
    grid.SelectRecord(bookmarkOf(5));
    query.SetRecNo(1);
    RecordingLink link;
    link.SetDataSource(&source);

    EXPECT_EQ(exportGrid(false), walk({u"4"_s, u"2"_s, u"5"_s}));
    EXPECT_EQ(query.RecNo(), 1);
    EXPECT_EQ(link.told, QStringList{u"changed"_s});
}

TEST_F(ExportWalk, TakesEveryRecordWithSaveAllWhateverIsSelected)
{
    grid.SelectRecord(bookmarkOf(4));

    EXPECT_EQ(exportGrid(true), walk({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
}

// Which walk each grid mode takes. A node walk neither suspends the controls nor puts anything back.
struct ModeCase {
    // The case's name, used as the test name.
    const char* name;
    // Added to the grid's DB options.
    grid::DBOptions addedDBOptions;
    bool loadAllRecords;
    // Groups the grid by column 2, kind.
    bool groupByKind;
    bool saveAll;
    // The expected row names, with "group …" entries for group nodes.
    QStringList expectedRows;
    // Whether the controls were disabled at the time the header was written.
    bool suspended;
};

void PrintTo(const ModeCase& mode, std::ostream* out)
{
    *out << mode.name;
}

class ExportWalkModes : public ExportWalk, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ExportWalkModes, TakeTheRowsFromTheDatasetOrFromTheNodes)
{
    const ModeCase& mode = GetParam();
    // Options are added to the defaults, not set in their place.
    grid.SetOptionsDB(grid.OptionsDB() | mode.addedDBOptions);
    if (mode.loadAllRecords)
        grid.SetOptions(grid.Options() | grid::goLoadAllRecords);
    if (mode.groupByKind)
        grid.Columns(2)->SetGroupIndex(0);
    grid.SelectRecord(bookmarkOf(4));
    // Records 4 and 2 are selected in that order, so the selection and tree orders differ.
    grid.SelectRecord(bookmarkOf(2));

    query.SetRecNo(5);
    RecordingExport exporter(&grid, file(), mode.saveAll);
    // Set to the kind column, index 2, which the grouped cases use to name their group rows.
    exporter.groupColumn = 2;
    exporter.SaveDocument();

    const QStringList expected = QStringList{u"begin"_s, u"header"_s} + rows(mode.expectedRows)
                                 + QStringList{u"footer at %1"_s.arg(mode.expectedRows.size()), u"end"_s};
    EXPECT_EQ(exporter.calls, expected);
    // Dataset walks run with the controls disabled, and node walks do not.
    EXPECT_EQ(exporter.suspendedAtHeader, mode.suspended);
    EXPECT_EQ(query.RecNo(), 5);
    EXPECT_FALSE(query.ControlsDisabled());
}

const QStringList everyRecord{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};

// Full-grid mode with a selection keeps the selection order 4, 2 and suspends the controls.
// Partial load with saveAll still walks the dataset. Partial load, load-all or grouping with a
// selection walk the nodes in tree order, 2 then 4. Grouped walks list each group node before its
// records, and a selection brings only the groups of the selected records.
INSTANTIATE_TEST_SUITE_P(
    Modes, ExportWalkModes,
    ::testing::Values(
        ModeCase{"FullGridModeSelection", {}, false, false, false, {u"4"_s, u"2"_s}, true},
        ModeCase{"PartialLoadEveryRow", grid::dgoPartialLoad, false, false, true, everyRecord, true},
        ModeCase{"PartialLoadSelectionByNodeInTreeOrder", grid::dgoPartialLoad, false, false, false,
                 {u"2"_s, u"4"_s}, false},
        ModeCase{"LoadAllRecordsEveryNode", {}, true, false, true, everyRecord, false},
        ModeCase{"LoadAllRecordsSelectionByNode", {}, true, false, false, {u"2"_s, u"4"_s}, false},
        ModeCase{"GroupedEveryNode", {}, false, true, true,
                 {u"group odd"_s, u"1"_s, u"3"_s, u"5"_s, u"group even"_s, u"2"_s, u"4"_s}, false},
        ModeCase{"GroupedSelectionWithTheirGroup", {}, false, true, false,
                 {u"group even"_s, u"2"_s, u"4"_s}, false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(ExportWalk, OfAClosedDatasetWritesTheHeaderAndTheClosingPartThenFails)
{
    // Closing the dataset makes the walk fail after the header.
    query.Close();
    RecordingExport exporter(&grid, file(), true);

    try {
        exporter.SaveDocument();
        ADD_FAILURE() << "the export went through";
    } catch (const data::EDatabaseError& error) {
        EXPECT_EQ(error.message(), u"Cannot perform this operation on a closed dataset"_s);
    }
    // The closing "end" still runs after the failure, and the controls are enabled again.
    EXPECT_EQ(exporter.calls, (QStringList{u"begin"_s, u"header"_s, u"end"_s}));
    EXPECT_EQ(fileBytes(file()), "begin\nheader\nend\n");
    EXPECT_FALSE(query.ControlsDisabled());
}

// Without a grid, a data source or a dataset nothing is walked and the file stays empty.
enum class Missing { Grid, DataSource, DataSet };

class ExportGuards : public ExportWalk, public ::testing::WithParamInterface<Missing> {};

TEST_P(ExportGuards, LeaveAnEmptyFile)
{
    // A data source with no dataset.
    data::TDataSource emptySource;
    switch (GetParam()) {
    case Missing::Grid: break;
    case Missing::DataSource: grid.SetDataSource(nullptr); break;
    case Missing::DataSet: grid.SetDataSource(&emptySource); break;
    }
    // The Grid case passes no grid at all.
    RecordingExport exporter(GetParam() == Missing::Grid ? nullptr : &grid, file(), true);

    EXPECT_NO_THROW(exporter.SaveDocument());
    EXPECT_TRUE(exporter.calls.isEmpty());
    EXPECT_TRUE(QFile::exists(file()));
    // The file is created before the guards stop the walk, so it exists but holds 0 bytes.
    EXPECT_EQ(QFileInfo(file()).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Missing, ExportGuards, ::testing::Values(Missing::Grid, Missing::DataSource, Missing::DataSet),
                         [](const auto& paramInfo) {
                             switch (paramInfo.param) {
                             case Missing::Grid: return std::string("Grid");
                             case Missing::DataSource: return std::string("DataSource");
                             case Missing::DataSet: return std::string("DataSet");
                             }
                             return std::string();
                         });

// A failing writer call on a grid of 200 records on screen: the walk stops there, the closing part still
// runs, and the current record, the controls and the top row are as before.
struct FailureCase {
    const char* name;
    QString failAt;
    // The call text at which RecordingExport throws. The trailing space in "row 3 " keeps it from
    // also matching row 30 and the like.
    QStringList expectedCalls;
};

void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

// The calls of a walk over all 200 records that goes through to the end.
QStringList everyRowCalls()
{
    QStringList calls{u"begin"_s, u"header"_s};
    // Row indexes start at 0, so record 200 is "row 200 at 199".
    for (int id = 1; id <= 200; ++id)
        calls.append(u"row %1 at %2"_s.arg(id).arg(id - 1));
    return calls + QStringList{u"footer at 200"_s, u"end"_s};
}

class ExportFailure : public SqliteGrid, public ::testing::WithParamInterface<FailureCase> {
protected:
    ExportFailure()
    {
        makeNumberedTable(200);
        open(u"select id, name from t order by id"_s);
        makeColumns();
        // Shown so that the top row and the focused row are real positions on screen.
        grid.show();
        query.SetRecNo(150);
        // Record 150 is current and row 120 is at the top, so the focus and the top row differ.
        grid.SetTopRowIndex(120);
    }
};

TEST_P(ExportFailure, EndsTheWalkRunsTheClosingPartAndPutsEverythingBack)
{
    const FailureCase& failure = GetParam();
    // The top row must have taken effect before the export.
    ASSERT_EQ(grid.TopRowIndex(), 120);
    RecordingLink link;
    link.SetDataSource(&source);
    const QString file = directory.filePath(u"export.txt"_s);
    RecordingExport exporter(&grid, file, true);
    exporter.failAt = failure.failAt;

    try {
        exporter.SaveDocument();
        ADD_FAILURE() << "the export went through";
    } catch (const data::EDatabaseError& error) {
        // what() is printed on a mismatch so the actual message can be seen.
        EXPECT_TRUE(error.message().startsWith(u"failed at "_s + failure.failAt)) << error.what();
    }
    EXPECT_EQ(exporter.calls, failure.expectedCalls);
    // Even after a failure the file holds every recorded call, so the closing part writes and
    // closes it.
    EXPECT_EQ(fileBytes(file), (failure.expectedCalls.join(u'\n') + u'\n').toUtf8());
    EXPECT_FALSE(exporter.streamOpen());
    EXPECT_EQ(query.RecNo(), 150);
    EXPECT_FALSE(query.ControlsDisabled());
    EXPECT_EQ(link.told, QStringList{u"changed"_s});
    EXPECT_EQ(grid.TopRowIndex(), 120);
    // Record 150 is row 149, counting from zero.
    EXPECT_EQ(grid.FocusedRowIndex(), 149);
}

// A failure at row 3 stops the rows, skips the footer and still calls "end". A failure at the
// header skips the rows and the footer. A failure at the footer still calls "end". A failure at
// "begin" runs nothing more, not even "end". A failure at "end" leaves the full list. In each case
// the failing call itself is recorded.
INSTANTIATE_TEST_SUITE_P(
    Failures, ExportFailure,
    ::testing::Values(
        FailureCase{"ARow", u"row 3 "_s, {u"begin"_s, u"header"_s, u"row 1 at 0"_s, u"row 2 at 1"_s, u"row 3 at 2"_s, u"end"_s}},
        FailureCase{"TheHeaderRows", u"header"_s, {u"begin"_s, u"header"_s, u"end"_s}},
        FailureCase{"TheFooterRow", u"footer"_s, everyRowCalls()},
        FailureCase{"TheDocumentsBeginning", u"begin"_s, {u"begin"_s}},
        FailureCase{"TheDocumentsEnd", u"end"_s, everyRowCalls()}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
