/*
 * Runs an export from start to finish. SaveDocument creates the file, points FStream at it only
 * while ExportRows runs, and closes it once the rows are out. ExportRows picks where the rows come
 * from and, when it walks the dataset, suspends the controls and saves the position. It then calls
 * the writer operations in their fixed order, restores the dataset and raises the first failure it
 * collected. The writer operations here are empty; a subclass writes the bytes.
 */
#include "GridExport.h"

#include "NodeList.h"
#include "app/TFileStream.h"
#include "data/TDataSet.h"
#include "data/TDataSource.h"
#include "grid/TDataGrid.h"

#include <exception>

namespace gridexport {

namespace {

// What a walk over the dataset changed, put back: the current record, the controls (resumed once) and the
// grid's top row. Every step runs; the first failure among them is raised at the end.
void putBack(data::TDataSet& dataSet, const QString& savedBookmark, grid::TDataGrid& grid, int savedTop)
{
    std::exception_ptr failure;
    try {
        dataSet.GotoBookmark(savedBookmark);
    } catch (...) {
        failure = std::current_exception();
    }
    // Resumed whatever GotoBookmark did, matching the single DisableControls call in ExportRows.
    dataSet.EnableControls();
    try {
        grid.SetTopRowIndex(savedTop);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

void TGridExport::BeginDocument() {}

void TGridExport::EndDocument() {}

void TGridExport::WriteHeaderRows() {}

void TGridExport::WriteFooterRow() {}

void TGridExport::WriteNode(grid::TGridNode*) {}

void TGridExport::WriteText(QByteArrayView S)
{
    if (S.isEmpty())
        return;
    FStream->WriteBuffer(S);
}

void TGridExport::WriteLine(QByteArrayView S)
{
    QByteArray line;
    line.reserve(S.size() + 2);
    line.append(S).append("\r\n");
    FStream->WriteBuffer(line);
}

void TGridExport::SaveDocument()
{
    app::TFileStream stream(FFileName);
    // FStream points at a local, so it is cleared on both the failing and the normal path before
    // stream goes away.
    FStream = &stream;
    try {
        ExportRows();
    } catch (...) {
        FStream = nullptr;
        throw;
    }
    FStream = nullptr;
    stream.Close();
}

void TGridExport::ExportRows()
{
    // With no grid, data source or dataset nothing is written, not even BeginDocument's part.
    if (!FGrid || !FGrid->DataSource() || !FGrid->DataSource()->DataSet())
        return;
    const bool ExportAll = FSaveAll || FGrid->SelectedCount() == 0;
    // Example: partial-load mode (not full grid mode) with two rows selected and FSaveAll false
    // gives ExportAll false, so the rows come from the grid's nodes rather than the dataset.
    const bool WalkDataSet = FGrid->FullGridMode() || (FGrid->PartialLoadGridMode() && ExportAll);
    data::TDataSet& dataSet = *FGrid->DataSource()->DataSet();

    QString SavedBookmark;
    int SavedTop = -1;
    if (WalkDataSet) {
        // From here every exit passes through putBack, which restores this record, the top row and
        // the controls.
        dataSet.DisableControls();
        SavedBookmark = dataSet.Bookmark();
        SavedTop = FGrid->TopRowIndex();
    }

    try {
        BeginDocument();
    } catch (...) {
        if (WalkDataSet) {
            try {
                putBack(dataSet, SavedBookmark, *FGrid, SavedTop);
            } catch (...) {
                // The failure of BeginDocument is the one to report.
            }
        }
        throw;
    }

    // A failure in the rows is kept rather than raised, so EndDocument and putBack still run after
    // it.
    std::exception_ptr failure;
    try {
        FRowCount = 0;
        WriteHeaderRows();
        if (WalkDataSet && ExportAll) {
            dataSet.First();
            while (!dataSet.Eof()) {
                WriteNode(nullptr);
                ++FRowCount;
                dataSet.Next();
            }
        } else if (WalkDataSet) {
            const int count = FGrid->SelectedCount();
            for (int i = 0; i < count; ++i) {
                dataSet.GotoBookmark(FGrid->SelectedBookmarks(i));
                WriteNode(nullptr);
                ++FRowCount;
            }
        } else {
            TNodeList list;
            BuildNodeList(list, *FGrid, ExportAll);
            const qsizetype count = list.size();
            for (qsizetype i = 0; i < count; ++i) {
                WriteNode(list[i]);
                ++FRowCount;
            }
        }
        WriteFooterRow();
    } catch (...) {
        failure = std::current_exception();
    }

    // The closing part; a failure of the walk stays the one reported.
    try {
        EndDocument();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (WalkDataSet) {
        try {
            putBack(dataSet, SavedBookmark, *FGrid, SavedTop);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace gridexport
