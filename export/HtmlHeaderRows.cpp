/*
 * Writes the rows above the data: the band row when bands are shown and the column header row when
 * headers are shown, each starting with one indent cell spanning the grouped columns. Band cells
 * span the columns of their layout rows; header cells take the column's header width and
 * alignment.
 */
#include "GridExportHTML.h"
#include "HtmlWriting.h"
#include "ShownColumns.h"

#include "grid/TDataGrid.h"

namespace gridexport {

void TGridExportHTML::WriteHeaderRows()
{
    const int G = FGrid->GroupColumnCount();
    const grid::HeaderLayout layout = FGrid->Layout();

    if (FGrid->ShowBands()) {
        WriteText(RowOpening("Band", FGrid->BandColor(), RowAlign::Top));
        const FontTagPair tags = FontTags(FGrid->BandFont());
        if (G > 0)
            WriteText(GroupIndentCell(G));
        // Computed once; every band cell gets the same height.
        const QByteArray height = QByteArray::number(FGrid->BandPanelHeight());
        for (int b = 0; b < layout.BandCount(); ++b) {
            const grid::TGridBand& band = FGrid->Bands(layout.BandIndex(b));
            int span = 0;
            // The band spans the columns of all its layout rows; for example, rows of 3 and 2
            // columns give COLSPAN=5.
            for (int r = 0; r < layout.RowCount(b); ++r)
                span += layout.ColumnCount(b, r);
            QByteArray cell("<TD NOWRAP COLSPAN=");
            cell.append(QByteArray::number(span))
                .append(" ALIGN=\"")
                .append(AlignText(band.Alignment()))
                .append("\" HEIGHT=")
                .append(height)
                .append(">");
            if (band.Caption().isEmpty())
                cell.append("&nbsp;");
            else
                cell.append(tags.opening).append(HtmlEscape(band.Caption())).append(tags.closing);
            cell.append("</TD>");
            WriteText(cell);
        }
        WriteLine("</TR>");
    }

    if (FGrid->ShowHeader()) {
        WriteText(RowOpening("Header", FGrid->HeaderColor(), RowAlign::Top));
        if (G > 0)
            WriteText(GroupIndentCell(G));
        // The tags come from the header font, so every header cell shares one style.
        const FontTagPair tags = FontTags(FGrid->HeaderFont());
        forEachShownColumn(*FGrid, layout, [&](int c, bool) {
            const grid::TDataGridColumn& column = *FGrid->Columns(c);
            QByteArray cell("<TD NOWRAP WIDTH=");
            cell.append(QByteArray::number(FGrid->HeaderWidth(c)))
                .append(" ALIGN=\"")
                .append(AlignText(column.HeaderAlignment()))
                .append("\">");
            // DisableCaption blanks the cell even when the column has a caption.
            if (column.Caption().isEmpty() || column.DisableCaption())
                cell.append("&nbsp;");
            else
                cell.append(tags.opening).append(HtmlEscape(column.Caption())).append(tags.closing);
            cell.append("</TD>");
            WriteText(cell);
        });
        WriteLine("</TR>");
    }
}

} // namespace gridexport
