/*
 * Writes the HTML document's frame around the rows: BeginDocument emits the byte-order mark, the
 * head, the style block and the opening table tags, and EndDocument closes the same tags. The
 * style block defines one class per row kind, each built by styleLine from a grid font and a
 * colour. ExportGridToHTML configures a fresh exporter and runs SaveDocument, which calls these
 * two around the rows.
 */
#include "GridExportHTML.h"
#include "HtmlNodeRows.h"
#include "HtmlWriting.h"

#include "grid/TDataGrid.h"

#include <memory>

using namespace graphics;

namespace gridexport {

namespace {

// One line of the style block: a class's font family, size and colour.
QByteArray styleLine(QByteArrayView opening, const TFont& font, TColor color)
{
    // Example: opening ".Band{font-family: " with a 10 pt Arial font gives ".Band{font-family:
    // Arial; font-size: 10pt; color: #", then HtmlColor's six digits and "}".
    QByteArray line(opening.data(), opening.size());
    line.append(font.Name().toUtf8())
        .append("; font-size: ")
        .append(QByteArray::number(font.Size()))
        .append("pt; color: #")
        .append(HtmlColor(color))
        .append("}");
    return line;
}

// No grid lines: no border or spacing; 3D lines: a one-pixel border; flat lines: one pixel of
// spacing between borderless cells.
QByteArrayView borderAttributes(const grid::GridModel& grid)
{
    if (!grid.ShowGrid())
        return "BORDER=0 CELLSPACING=0 CELLPADDING=2";
    if (grid.Ctl3D())
        return "BORDER=1 CELLSPACING=0 CELLPADDING=1";
    return "BORDER=0 CELLSPACING=1 CELLPADDING=2";
}

} // namespace

TGridExportHTML::TGridExportHTML() = default;
TGridExportHTML::~TGridExportHTML() = default;

void TGridExportHTML::BeginDocument()
{
    // Dropped so the new document works out its data-row parts from the grid as it is now.
    dataRowParts_.reset();
    // The document names no character set; the UTF-8 byte-order mark tells every browser the encoding
    // before it would guess one from the text.
    WriteText("\xEF\xBB\xBF");
    WriteLine("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">");
    WriteLine("<HTML>");
    WriteLine("<HEAD>");
    WriteText("<TITLE>");
    WriteText(FGrid->Name().toUtf8());
    WriteLine("</TITLE> ");
    WriteLine("<STYLE>");
    WriteLine("<!--");
    WriteLine(styleLine(".Band{font-family: ", FGrid->BandFont(), FGrid->BandFont().Color()));
    WriteLine(styleLine(".Header{font-family: ", FGrid->HeaderFont(), FGrid->HeaderFont().Color()));
    WriteLine(styleLine(".Footer{font-family: ", FGrid->Font(), FGrid->Font().Color()));
    WriteLine(styleLine(".RowFooter{font-family: ", FGrid->Font(), FGrid->RowFooterTextColor()));
    WriteLine(styleLine(".Group{font-family: ", FGrid->Font(), FGrid->GroupNodeTextColor()));
    WriteLine("-->");
    WriteLine("</STYLE>");
    WriteLine("</HEAD> ");
    WriteLine("<BODY BGCOLOR=#C0C0C0>");
    // A single border wraps the table in a one-cell outer table; EndDocument checks the same style
    // to close it.
    if (FGrid->BorderStyle() == grid::bsSingle)
        WriteLine("<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0><TR><TD>");
    QByteArray table("<TABLE ");
    table.append(borderAttributes(*FGrid)).append(" BGCOLOR=#C0C0C0>");
    WriteLine(table);
}

void TGridExportHTML::EndDocument()
{
    dataRowParts_.reset();
    WriteLine("</TABLE>");
    if (FGrid->BorderStyle() == grid::bsSingle)
        WriteLine("</TD></TR></TABLE>");
    WriteLine("</BODY>");
    WriteLine("</HTML>");
}

void ExportGridToHTML(grid::TDataGrid* Grid, const QString& FileName, bool SaveAll)
{
    const auto exporter = std::make_unique<TGridExportHTML>();
    exporter->FFileName = FileName;
    exporter->FGrid = Grid;
    exporter->FSaveAll = SaveAll;
    exporter->SaveDocument();
}

void SaveGridToHTML(grid::TDataGrid* Grid, const QString& FileName, bool SaveAll)
{
    ExportGridToHTML(Grid, FileName, SaveAll);
}

} // namespace gridexport
