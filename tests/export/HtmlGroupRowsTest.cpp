/*
 * Checks the HTML written for a grid grouped on two columns, region then city, with row footers
 * and a summary footer. Each group opens with a Group row and each record gives a data row. After
 * a record come the row footers of every group that record ends, innermost first. Indent cells of
 * width 10 fill the levels to the left of a row, so every row spans the header's two indent
 * columns plus the three data columns. head() and tail() hold the parts both tests share, and the
 * macros build the repeated cells.
 */
#include "HtmlExportFixture.h"

#include <string>

using namespace graphics;

namespace {

// A grid grouped by region, then city, exported node by node: a group row per group, a data row per
// record, and the row footers of the groups each record closes.
class HtmlGroupRowsTest : public HtmlExportFixture {
protected:
    void SetUp() override
    {
        exec(QStringLiteral("create table s(region varchar(10), city varchar(20), amount integer)"));
        // Sorted by region and then city, the rows form two regions: the first holds two cities
        // and the second holds one.
        exec(QStringLiteral("insert into s values ('Север', 'Архангельск', 10), ('Север', 'Мурманск', 5), "
                            "('Юг', 'Сочи <&>', 7)"));
        open(QStringLiteral("select region, city, amount from s order by region, city"));
        makeColumns();
        grid.SetBorderStyle(grid::bsNone);
        // The grouped columns still appear as data cells in every record; grouping adds indent
        // columns in front of them.
        grid.Columns(0)->SetGroupIndex(0);
        grid.Columns(1)->SetGroupIndex(1);
        // The sums give the footer values: 10, 5 and 7 per city, 15 and 7 per region, and 22
        // overall.
        grid.Columns(2)->SetSummaryFooterType(grid::cstSum);
        grid.SetShowRowFooter(true);
        grid.SetShowSummaryFooter(true);
        // Written byte-swapped as #FF0000, both on group rows and on every indent cell.
        grid.SetGroupNodeColor(0x0000FF);
        // The row footer colour colours only the RowFooter row itself; the indent cells inside it
        // keep the group node colour.
        grid.SetRowFooterColor(0x00FF00);
        TFont font;
        font.SetStyle(fsBold);
        // A bold grid font puts <B> around the text of group rows, data cells and footer sums
        // alike.
        grid.SetFont(font);
    }

    static std::string head()
    {
        // The header row opens with one empty cell, WIDTH=10 and COLSPAN=2, standing for both
        // group levels.
        return documentHead() +
               "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0>\r\n"
               "<TR VALIGN=\"TOP\" class=\"Header\" BGCOLOR=#D4D0C8><TD NOWRAP WIDTH=10 COLSPAN=2></TD>"
               "<TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">region</TD><TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">city</TD>"
               "<TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">amount</TD></TR>\r\n";
    }

    static std::string tail()
    {
        // The summary footer closes the table with 10 + 5 + 7 = 22 under amount and empty LEFT
        // cells under the grouped columns.
        return "<TR class=\"Footer\" BGCOLOR=#D4D0C8><TD NOWRAP WIDTH=10 COLSPAN=2></TD><TD NOWRAP ALIGN=\"LEFT\"></TD>"
               "<TD NOWRAP ALIGN=\"LEFT\"></TD><TD NOWRAP ALIGN=\"RIGHT\"><B>22</B></TD></TR>\r\n"
               "</TABLE>\r\n"
               "</BODY>\r\n"
               "</HTML>\r\n";
    }
};

// One indent cell per group level that a row sits below.
#define INDENT "<TD NOWRAP BGCOLOR=#FF0000 WIDTH=10></TD>"
// A data cell with the window colour, the default font and the bold tag that comes from the grid
// font.
#define CELL(align, text)                                                                                          \
    "<TD NOWRAP ALIGN=\"" align "\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; "   \
    "color: #000000\"><B>" text "</B></FONT></TD>"
// The bytes each region and city value takes in the file, shared by both tests' expectations.
#define NORTH "\xD0\xA1\xD0\xB5\xD0\xB2\xD0\xB5\xD1\x80"
#define SOUTH "\xD0\xAE\xD0\xB3"
#define ARKHANGELSK "\xD0\x90\xD1\x80\xD1\x85\xD0\xB0\xD0\xBD\xD0\xB3\xD0\xB5\xD0\xBB\xD1\x8C\xD1\x81\xD0\xBA"
#define MURMANSK "\xD0\x9C\xD1\x83\xD1\x80\xD0\xBC\xD0\xB0\xD0\xBD\xD1\x81\xD0\xBA"
// Markup characters in a group value are escaped in the group row exactly as in the data cell.
#define SOCHI "\xD0\xA1\xD0\xBE\xD1\x87\xD0\xB8 &lt;&amp;&gt;"

// A level-0 group row spans all 5 columns, and a level-1 row has one indent and spans 4. A level-1
// row footer has two indents, then a COLSPAN=1 cell and a cell under city; a level-0 footer has
// one indent, then COLSPAN=2 and the city cell. The second city record ends both of its groups, so
// its footers come out 5 and then 15.
TEST_F(HtmlGroupRowsTest, RowFootersCloseTheGroupsAtBothLevels)
{
    EXPECT_EQ(exported().toStdString(),
              head() +
                  "<TR class=\"Group\" BGCOLOR=#FF0000><TD NOWRAP ALIGN=\"LEFT\" COLSPAN=5><B>" NORTH "</B></TD></TR>\r\n"
                  "<TR class=\"Group\" BGCOLOR=#FF0000>" INDENT "<TD NOWRAP ALIGN=\"LEFT\" COLSPAN=4><B>" ARKHANGELSK "</B></TD></TR>\r\n"
                  "<TR>" INDENT INDENT CELL("LEFT", NORTH) CELL("LEFT", ARKHANGELSK) CELL("RIGHT", "10") "</TR>\r\n"
                  "<TR class=\"RowFooter\" BGCOLOR=#00FF00>" INDENT INDENT "<TD NOWRAP ALIGN=\"LEFT\" COLSPAN=1>&nbsp;</TD>"
                  "<TD NOWRAP ALIGN=\"LEFT\">&nbsp;</TD><TD NOWRAP ALIGN=\"RIGHT\"><B>10</B></TD></TR>\r\n"
                  "<TR class=\"Group\" BGCOLOR=#FF0000>" INDENT "<TD NOWRAP ALIGN=\"LEFT\" COLSPAN=4><B>" MURMANSK "</B></TD></TR>\r\n"
                  "<TR>" INDENT INDENT CELL("LEFT", NORTH) CELL("LEFT", MURMANSK) CELL("RIGHT", "5") "</TR>\r\n"
                  "<TR class=\"RowFooter\" BGCOLOR=#00FF00>" INDENT INDENT "<TD NOWRAP ALIGN=\"LEFT\" COLSPAN=1>&nbsp;</TD>"
                  "<TD NOWRAP ALIGN=\"LEFT\">&nbsp;</TD><TD NOWRAP ALIGN=\"RIGHT\"><B>5</B></TD></TR>\r\n"
                  "<TR class=\"RowFooter\" BGCOLOR=#00FF00>" INDENT "<TD NOWRAP ALIGN=\"LEFT\" COLSPAN=2>&nbsp;</TD>"
                  "<TD NOWRAP ALIGN=\"LEFT\">&nbsp;</TD><TD NOWRAP ALIGN=\"RIGHT\"><B>15</B></TD></TR>\r\n"
                  "<TR class=\"Group\" BGCOLOR=#FF0000><TD NOWRAP ALIGN=\"LEFT\" COLSPAN=5><B>" SOUTH "</B></TD></TR>\r\n"
                  "<TR class=\"Group\" BGCOLOR=#FF0000>" INDENT "<TD NOWRAP ALIGN=\"LEFT\" COLSPAN=4><B>" SOCHI "</B></TD></TR>\r\n"
                  "<TR>" INDENT INDENT CELL("LEFT", SOUTH) CELL("LEFT", SOCHI) CELL("RIGHT", "7") "</TR>\r\n"
                  "<TR class=\"RowFooter\" BGCOLOR=#00FF00>" INDENT INDENT "<TD NOWRAP ALIGN=\"LEFT\" COLSPAN=1>&nbsp;</TD>"
                  "<TD NOWRAP ALIGN=\"LEFT\">&nbsp;</TD><TD NOWRAP ALIGN=\"RIGHT\"><B>7</B></TD></TR>\r\n"
                  "<TR class=\"RowFooter\" BGCOLOR=#00FF00>" INDENT "<TD NOWRAP ALIGN=\"LEFT\" COLSPAN=2>&nbsp;</TD>"
                  "<TD NOWRAP ALIGN=\"LEFT\">&nbsp;</TD><TD NOWRAP ALIGN=\"RIGHT\"><B>7</B></TD></TR>\r\n" +
                  tail());
}

TEST_F(HtmlGroupRowsTest, AGroupLevelWithoutRowFooterIsPassedByTheClimb)
{
    // With the city level's row footer turned off, only the region footers remain. Each still
    // follows the last record of its region, carrying 15 and 7.
    grid.Columns(1)->SetGroupFooter(false);
    EXPECT_EQ(exported().toStdString(),
              head() +
                  "<TR class=\"Group\" BGCOLOR=#FF0000><TD NOWRAP ALIGN=\"LEFT\" COLSPAN=5><B>" NORTH "</B></TD></TR>\r\n"
                  "<TR class=\"Group\" BGCOLOR=#FF0000>" INDENT "<TD NOWRAP ALIGN=\"LEFT\" COLSPAN=4><B>" ARKHANGELSK "</B></TD></TR>\r\n"
                  "<TR>" INDENT INDENT CELL("LEFT", NORTH) CELL("LEFT", ARKHANGELSK) CELL("RIGHT", "10") "</TR>\r\n"
                  "<TR class=\"Group\" BGCOLOR=#FF0000>" INDENT "<TD NOWRAP ALIGN=\"LEFT\" COLSPAN=4><B>" MURMANSK "</B></TD></TR>\r\n"
                  "<TR>" INDENT INDENT CELL("LEFT", NORTH) CELL("LEFT", MURMANSK) CELL("RIGHT", "5") "</TR>\r\n"
                  "<TR class=\"RowFooter\" BGCOLOR=#00FF00>" INDENT "<TD NOWRAP ALIGN=\"LEFT\" COLSPAN=2>&nbsp;</TD>"
                  "<TD NOWRAP ALIGN=\"LEFT\">&nbsp;</TD><TD NOWRAP ALIGN=\"RIGHT\"><B>15</B></TD></TR>\r\n"
                  "<TR class=\"Group\" BGCOLOR=#FF0000><TD NOWRAP ALIGN=\"LEFT\" COLSPAN=5><B>" SOUTH "</B></TD></TR>\r\n"
                  "<TR class=\"Group\" BGCOLOR=#FF0000>" INDENT "<TD NOWRAP ALIGN=\"LEFT\" COLSPAN=4><B>" SOCHI "</B></TD></TR>\r\n"
                  "<TR>" INDENT INDENT CELL("LEFT", SOUTH) CELL("LEFT", SOCHI) CELL("RIGHT", "7") "</TR>\r\n"
                  "<TR class=\"RowFooter\" BGCOLOR=#00FF00>" INDENT "<TD NOWRAP ALIGN=\"LEFT\" COLSPAN=2>&nbsp;</TD>"
                  "<TD NOWRAP ALIGN=\"LEFT\">&nbsp;</TD><TD NOWRAP ALIGN=\"RIGHT\"><B>7</B></TD></TR>\r\n" +
                  tail());
}

} // namespace
