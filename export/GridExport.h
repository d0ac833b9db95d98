#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace app {
class TFileStream;
}

struct DataRowParts;

namespace grid {
class TDataGrid;
class TGridNode;
} // namespace grid

// The base of the grid exporters. SaveDocument creates the file and runs ExportRows, which walks the grid's
// rows and hands them to the writer operations, always in this order: BeginDocument, WriteHeaderRows,
// WriteNode once per row, WriteFooterRow, EndDocument. A failure cuts the order short, but EndDocument
// still comes last once BeginDocument has run. Here the writer operations write nothing.
//
// The rows come from the dataset (every record, or the grid's selected records in the order of their
// selection) while the grid is in full grid mode, or in partial-load grid mode with every row asked for;
// otherwise from the grid's nodes. A walk over the dataset keeps its controls suspended and puts back the
// current record and the grid's top row afterwards, also after a failure.
class TGridExport {
public:
    TGridExport() = default;
    virtual ~TGridExport() = default;
    TGridExport(const TGridExport&) = delete;
    TGridExport& operator=(const TGridExport&) = delete;

    // Creates (or empties) FFileName and runs ExportRows on it. A file that cannot be created fails with
    // app::EFCreateError before any walk; the file is closed also when the walk fails.
    virtual void SaveDocument();
    virtual void ExportRows();

protected:
    virtual void BeginDocument();
    virtual void EndDocument();
    virtual void WriteHeaderRows();
    virtual void WriteFooterRow();
    // nullptr: the row is the dataset's current record.
    virtual void WriteNode(grid::TGridNode* Node);

    // The writer operations write every byte through these: each call is one write to the file.
    // An empty text writes nothing.
    void WriteText(QByteArrayView S);
    // S followed by CR LF.
    void WriteLine(QByteArrayView S);

    // The path of the file to write, exactly as given.
    QString FFileName;
    // Not owned.
    grid::TDataGrid* FGrid = nullptr;
    // Every row; otherwise only the selected rows, when there are any.
    bool FSaveAll = false;
    // The rows handed to WriteNode in the current walk.
    std::int32_t FRowCount = 0;
    // The open file while SaveDocument runs; nullptr at every other time.
    app::TFileStream* FStream = nullptr;

private:
    friend void ExportGridToHTML(grid::TDataGrid* Grid, const QString& FileName, bool SaveAll);
};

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
