/*
 * Writes each row the walk hands over. A node with children becomes a group row whose single cell
 * spans what its level leaves. Any other node, or the current record when the node is nullptr,
 * becomes a data row followed by its row-footer rows. Data rows reuse a DataRowParts built at the
 * document's first data row, which holds each shown column's cell opening and a byte bound on the
 * markup. With it, writeDataRow can size one buffer, fill it by pointer and write it once.
 */
#include "HtmlNodeRows.h"

#include "GridExportHTML.h"
#include "HtmlWriting.h"
#include "ShownColumns.h"

#include "data/TField.h"
#include "grid/TDataGrid.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace gridexport {

namespace {

// The indent cell that the data, group and row-footer rows write once per group level.
QByteArray levelIndentCell(const grid::GridModel& grid)
{
    // Ten pixels wide in the group node colour, written once per level; the header and footer rows
    // use one spanning cell instead.
    QByteArray cell("<TD NOWRAP BGCOLOR=#");
    cell.append(HtmlColor(grid.GroupNodeColor())).append(" WIDTH=10></TD>");
    return cell;
}

// Counts every shown column, without the layout that forEachShownColumn walks.
int shownColumnCount(const grid::GridModel& grid)
{
    int shown = 0;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        if (grid.ColumnShown(c))
            ++shown;
    }
    return shown;
}

// The text between a cell's tags: the text in the font's style tags, or "&nbsp;" for an empty text.
void appendContent(QByteArray& cell, const QString& text, const graphics::TFont& font)
{
    if (text.isEmpty()) {
        cell.append("&nbsp;");
        return;
    }
    const FontTagPair tags = FontTags(font);
    cell.append(tags.opening).append(HtmlEscape(text)).append(tags.closing);
}

// What a data cell shows: the node's text for the column, or the bound field's display text in the current
// record; into text, whose room the rows reuse.
void readCellText(const DataCellParts& cell, const grid::TGridNode* node, QString& text)
{
    if (node) {
        text = node->Strings(cell.column->Index());
        return;
    }
    // Emptied without freeing, so AppendDisplayText appends into the previous row's room; with no
    // field the text stays empty and the cell shows "&nbsp;".
    text.resize(0);
    if (cell.field)
        cell.field->AppendDisplayText(text);
}

constexpr QByteArrayView EmptyCellText = "&nbsp;";
constexpr QByteArrayView CellClosing = "</FONT></TD>";
constexpr QByteArrayView RowClosing = "</TR>\r\n";

// Copies with no bound check; writeDataRow sizes the buffer before any call.
char* put(char* w, QByteArrayView bytes)
{
    return std::copy(bytes.begin(), bytes.end(), w);
}

} // namespace

DataRowParts dataRowParts(const grid::GridModel& grid)
{
    DataRowParts parts;
    const auto append = [](std::string& to, QByteArrayView bytes) { to.append(bytes.data(), std::size_t(bytes.size())); };
    append(parts.opening, "<TR>");
    const QByteArray indentCell = levelIndentCell(grid);
    for (int level = 0, G = grid.GroupColumnCount(); level < G; ++level)
        append(parts.opening, indentCell);
    forEachShownColumn(grid, grid.Layout(), [&](int c, bool) {
        const grid::TDataGridColumn& column = *grid.Columns(c);
        const graphics::TFont font = column.Font();
        DataCellParts cell{&column, column.Field(), std::string(), FontTags(font)};
        append(cell.opening, "<TD NOWRAP ALIGN=\"");
        append(cell.opening, AlignText(column.Alignment()));
        append(cell.opening, "\" BGCOLOR=#");
        append(cell.opening, HtmlColor(column.Color()));
        append(cell.opening, "><FONT STYLE=\"font-family: ");
        append(cell.opening, font.Name().toUtf8());
        append(cell.opening, "; font-size: ");
        append(cell.opening, QByteArray::number(font.Size()));
        append(cell.opening, "pt; color: #");
        append(cell.opening, HtmlColor(font.Color()));
        append(cell.opening, "\">");
        // A cell writes either its tag pair or "&nbsp;", so the larger is counted: tags "<B>" and
        // "</B>" make 7 bytes against 6.
        parts.markupBytes += qsizetype(cell.opening.size()) + CellClosing.size()
            + std::max(cell.tags.opening.size() + cell.tags.closing.size(), EmptyCellText.size());
        parts.cells.push_back(std::move(cell));
    });
    parts.markupBytes += qsizetype(parts.opening.size()) + RowClosing.size();
    return parts;
}

void TGridExportHTML::WriteNode(grid::TGridNode* Node)
{
    // A group node gets no row footers.
    if (Node && Node->HasChildren()) {
        writeGroupRow(*Node);
        return;
    }
    writeDataRow(Node);
    writeRowFooterRows(Node);
}

void TGridExportHTML::writeGroupRow(const grid::TGridNode& node)
{
    const int L = node.Level();
    // Example: 4 shown columns, 2 group columns and a node at level 1 give one indent cell, then a
    // cell spanning 4 + 2 - 1 = 5, filling all 6 columns.
    const int span = shownColumnCount(*FGrid) + FGrid->GroupColumnCount() - L;
    WriteText(RowOpening("Group", FGrid->GroupNodeColor()));
    const QByteArray indentCell = levelIndentCell(*FGrid);
    for (int level = 0; level < L; ++level)
        WriteText(indentCell);
    QByteArray cell("<TD NOWRAP ALIGN=\"LEFT\" COLSPAN=");
    cell.append(QByteArray::number(span)).append(">");
    appendContent(cell, node.Strings(FGrid->GroupColumns(L)->Index()), FGrid->Font());
    cell.append("</TD>");
    WriteText(cell);
    WriteLine("</TR>");
}

void TGridExportHTML::writeDataRow(const grid::TGridNode* node)
{
    // Built at the first data row; BeginDocument and EndDocument drop it.
    if (!dataRowParts_)
        dataRowParts_ = std::make_unique<DataRowParts>(dataRowParts(*FGrid));
    const DataRowParts& parts = *dataRowParts_;
    // This is the export's innermost loop: the texts are read into strings kept from row to row, and the
    // row is written into room made for it once, then goes to the file in one write.
    cellTexts_.resize(parts.cells.size());
    qsizetype room = parts.markupBytes;
    for (std::size_t i = 0; i < parts.cells.size(); ++i) {
        readCellText(parts.cells[i], node, cellTexts_[i]);
        // Each text unit is counted at the same worst case HtmlEscape allocates for
        // PutHtmlEscaped, so the buffer holds the row's longest possible form.
        room += cellTexts_[i].size() * MaxEscapedBytesPerUnit;
    }
    // The buffer only grows, so later rows reuse its room; bytes past w are never written to the
    // file.
    if (dataRow_.size() < room)
        dataRow_.resize(room);
    char* const start = dataRow_.data();
    char* w = put(start, parts.opening);
    for (std::size_t i = 0; i < parts.cells.size(); ++i) {
        const DataCellParts& cell = parts.cells[i];
        w = put(w, cell.opening);
        if (cellTexts_[i].isEmpty()) {
            w = put(w, EmptyCellText);
        } else {
            w = put(w, cell.tags.opening);
            w = PutHtmlEscaped(w, cellTexts_[i]);
            w = put(w, cell.tags.closing);
        }
        w = put(w, CellClosing);
    }
    w = put(w, RowClosing);
    WriteText(QByteArrayView(start, w - start));
}

void TGridExportHTML::writeRowFooterRows(const grid::TGridNode* node)
{
    const int n = FGrid->RowFooterCount(node);
    if (n == 0)
        return;
    const int G = FGrid->GroupColumnCount();
    const grid::HeaderLayout layout = FGrid->Layout();
    const QByteArray indentCell = levelIndentCell(*FGrid);
    QByteArray cell;
    for (int f = 0; f < n; ++f) {
        const int Lf = FGrid->RowFooterLevel(node, f);
        WriteText(RowOpening("RowFooter", FGrid->RowFooterColor()));
        // Levels 0 to Lf get indent cells and the first column spans G - Lf; for example, G = 3
        // and Lf = 1 give 2 indents and COLSPAN=2, the same 4 columns as a data row's 3 indents
        // plus its first column.
        for (int level = 0; level <= Lf; ++level)
            WriteText(indentCell);
        forEachShownColumn(*FGrid, layout, [&](int c, bool first) {
            // One buffer serves every cell of every footer row, emptied without freeing.
            cell.resize(0);
            cell.append("<TD NOWRAP ALIGN=\"").append(AlignText(FGrid->RowFooterAlignment(node, c, f))).append("\"");
            if (first)
                cell.append(" COLSPAN=").append(QByteArray::number(G - Lf));
            cell.append(">");
            // Presence is asked only for a text to show.
            const QString text = FGrid->RowFooterText(node, c, f);
            if (!text.isEmpty() && FGrid->RowFooterPresent(node, c, f))
                appendContent(cell, text, FGrid->Font());
            else
                cell.append("&nbsp;");
            cell.append("</TD>");
            WriteText(cell);
        });
        WriteLine("</TR>");
    }
}

} // namespace gridexport
