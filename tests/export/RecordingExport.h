#pragma once

#include "GridExport.h"
#include "app/TFileStream.h"
#include "data/EDatabaseError.h"
#include "data/TDataSet.h"
#include "data/TField.h"
#include "grid/TDataGrid.h"
#include "grid/TGridNode.h"

#include <QFile>
#include <QStringList>

// An exporter that writes down each writer call and the row it saw, in its list and, one line each, in the
// file: "begin", "header", "row <text> at <FRowCount>", "footer at <FRowCount>", "end". A record row
// shows the first field of the dataset's current record; a node row the node's text in the first column,
// a group node "group <text in its grouped column>". A writer call can be made to fail.
class RecordingExport : public gridexport::TGridExport {
public:
    RecordingExport(grid::TDataGrid* grid, const QString& fileName, bool saveAll)
    {
        FGrid = grid;
        FFileName = fileName;
        FSaveAll = saveAll;
    }

    // The call whose line starts with this text fails after writing its line.
    QString failAt;
    // The column whose text names a group node.
    int groupColumn = 0;
    QStringList calls;
    // Whether the dataset's controls were suspended when the header rows were written.
    bool suspendedAtHeader = false;

    bool streamOpen() const { return FStream != nullptr; }

protected:
    void BeginDocument() override { record(QStringLiteral("begin")); }
    void EndDocument() override { record(QStringLiteral("end")); }
    void WriteHeaderRows() override
    {
        suspendedAtHeader = FGrid->DataSet()->ControlsDisabled();
        record(QStringLiteral("header"));
    }
    void WriteFooterRow() override { record(QStringLiteral("footer at %1").arg(FRowCount)); }
    void WriteNode(grid::TGridNode* Node) override
    {
        QString row;
        if (!Node)
            row = FGrid->DataSet()->Fields(0).DisplayText();
        else if (Node->HasChildren() || Node->Bookmark().isEmpty())
            row = QStringLiteral("group ") + Node->Strings(groupColumn);
        else
            row = Node->Strings(0);
        record(QStringLiteral("row %1 at %2").arg(row).arg(FRowCount));
    }

private:
    void record(const QString& call)
    {
        calls.append(call);
        FStream->WriteBuffer((call + QLatin1Char('\n')).toUtf8());
        if (!failAt.isEmpty() && call.startsWith(failAt))
            throw data::EDatabaseError(QStringLiteral("failed at ") + call);
    }
};

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}
