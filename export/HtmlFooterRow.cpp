/*
 * Writes the summary footer as one row: a group indent cell when columns are grouped, then one
 * cell per shown column holding its summary text in the column's font tags.
 */
#include "GridExportHTML.h"
#include "HtmlWriting.h"
#include "ShownColumns.h"

#include "grid/TDataGrid.h"

namespace gridexport {

void TGridExportHTML::WriteFooterRow()
{
    if (!FGrid->ShowSummaryFooter() || FGrid->FullGridMode())
        return;

    WriteText(RowOpening("Footer", FGrid->HeaderColor()));
    const int G = FGrid->GroupColumnCount();
    if (G > 0)
        WriteText(GroupIndentCell(G));
    forEachShownColumn(*FGrid, FGrid->Layout(), [&](int c, bool) {
        const grid::TDataGridColumn& column = *FGrid->Columns(c);
        QByteArray cell("<TD NOWRAP ALIGN=\"");
        cell.append(AlignText(column.Alignment())).append("\">");
        const FontTagPair tags = FontTags(column.Font());
        const QString text = FGrid->SummaryFooterText(c);
        if (!text.isEmpty())
            cell.append(tags.opening).append(HtmlEscape(text)).append(tags.closing);
        cell.append("</TD>");
        WriteText(cell);
    });
    WriteLine("</TR>");
}

} // namespace gridexport
