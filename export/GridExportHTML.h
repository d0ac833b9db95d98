#pragma once

#include "GridExport.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace grid {
class TDataGrid;
class TGridNode;
} // namespace grid

namespace gridexport {

struct DataRowParts;

// The exporter that writes the grid as one HTML document.
class TGridExportHTML : public TGridExport {
public:
    TGridExportHTML();
    ~TGridExportHTML() override;

protected:
    void BeginDocument() override;
    void EndDocument() override;
    void WriteHeaderRows() override;
    void WriteFooterRow() override;
    void WriteNode(grid::TGridNode* Node) override;

private:
    void writeGroupRow(const grid::TGridNode& node);
    void writeDataRow(const grid::TGridNode* node);
    void writeRowFooterRows(const grid::TGridNode* node);

    // What every data row of the document being written shares; worked out at its first data row.
    std::unique_ptr<DataRowParts> dataRowParts_;
    // The data rows' texts and the room a row is built in, kept from row to row.
    std::vector<QString> cellTexts_;
    QByteArray dataRow_;
};

// Writes the grid to FileName (used as given) as an HTML document: every row with SaveAll, otherwise the
// selected rows when there are any. Failures go on to the caller once the file is closed.
void ExportGridToHTML(grid::TDataGrid* Grid, const QString& FileName, bool SaveAll);
// The grid's save-to-HTML entry; the same as ExportGridToHTML.
void SaveGridToHTML(grid::TDataGrid* Grid, const QString& FileName, bool SaveAll);

} // namespace gridexport
