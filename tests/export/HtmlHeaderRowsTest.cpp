/*
 * Checks the band row and header rows written for a grid whose columns are spread over bands and
 * two header rows. SetUp gives each column a band and a row index, hides one column and one band,
 * and leaves one band with no columns. The band row gives each visible band a cell spanning its
 * visible columns. The header row lists header cells band by band, and within a band row by row;
 * the data row follows the same order. The parameterised test turns the band and header rows on
 * and off.
 */
#include "HtmlExportFixture.h"

#include <string>

using namespace graphics;

namespace {

// A grid with bands over its columns and two header rows per band, every header row flattened into one
// table row, and the data cells in the same order.
class HtmlHeaderRowsTest : public HtmlExportFixture {
protected:
    void SetUp() override
    {
        // One record holding 1 to 9, so each data cell shows which column it came from.
        exec(QStringLiteral("create table w(a integer, b integer, c integer, d integer, e integer, x integer, "
                            "f integer, g integer, h integer)"));
        exec(QStringLiteral("insert into w values (1, 2, 3, 4, 5, 6, 7, 8, 9)"));
        open(QStringLiteral("select a, b, c, d, e, x, f, g, h from w"));
        makeColumns();
        grid.SetBorderStyle(grid::bsNone);
        grid.SetShowBands(true);
        // Each band has two header rows, and the export still writes all of them as a single table
        // row.
        grid.SetHeaderPanelRowCount(2);

        grid.Bands(0).SetCaption(QStringLiteral("Первая <&>"));
        // This band has no caption, so its cell holds &nbsp; without the bold tag.
        grid::TGridBand& second = grid.CreateBand();
        second.SetAlignment(taLeftJustify);
        // The hidden band gets no cell, and its column h is dropped from both the header row and
        // the data row.
        grid::TGridBand& hidden = grid.CreateBand();
        hidden.SetCaption(QStringLiteral("Скрытая"));
        hidden.SetVisible(false);
        // This band has no columns and is written with COLSPAN=0.
        grid.CreateBand().SetCaption(QStringLiteral("Пустая"));

        // Band 0: a, b, c in its first header row, d and e in its second, x hidden; band 1: f and g; h in the
        // hidden band.
        const int bands[] = {0, 0, 0, 0, 0, 0, 1, 1, 2};
        // Row index 1 puts d, e and g in their band's second header row. In the flattened row they
        // follow the first-row columns of the same band, giving a b c d e f g.
        const int rows[] = {0, 0, 0, 1, 1, 0, 0, 1, 0};
        for (int i = 0; i < grid.ColumnCount(); ++i) {
            grid.Columns(i)->SetBandIndex(bands[i]);
            grid.Columns(i)->SetRowIndex(rows[i]);
            // Widths of 40 + i tie each header cell to its column index; width 45, column x, is
            // absent from the output.
            grid.Columns(i)->SetWidth(40 + i);
        }
        // With x hidden, band 0 spans 5 columns, not 6.
        grid.Columns(5)->SetVisible(false);
        // A disabled caption and an empty caption both give a header cell holding &nbsp;.
        grid.Columns(1)->SetDisableCaption(true);
        grid.Columns(2)->SetCaption(QString());
        // The header alignment applies only in the header row; d's data cell stays RIGHT like
        // every integer cell.
        grid.Columns(3)->SetHeaderAlignment(taRightJustify);

        TFont bandFont;
        bandFont.SetStyle(fsBold);
        // The bold band font puts <B> only around non-empty band captions; the header font wraps
        // each caption in <B><I>.
        grid.SetBandFont(bandFont);
        TFont headerFont;
        headerFont.SetStyle(fsBold | fsItalic);
        grid.SetHeaderFont(headerFont);
        // clNone as the band colour is written as BGCOLOR=#000000.
        grid.SetBandColor(clNone);
    }

    std::string head() const
    {
        return documentHead() +
               "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0>\r\n";
    }
};

TEST_F(HtmlHeaderRowsTest, WritesTheBandRowThenOneHeaderRowOfEveryHeaderRowOfEveryBand)
{
    // Every band cell carries a HEIGHT equal to the grid's band panel height, read from the grid
    // so the expectation follows it.
    const std::string height = std::to_string(grid.BandPanelHeight());
    EXPECT_EQ(exported().toStdString(),
              head() +
                  "<TR VALIGN=\"TOP\" class=\"Band\" BGCOLOR=#000000>"
                  "<TD NOWRAP COLSPAN=5 ALIGN=\"CENTER\" HEIGHT=" + height + "><B>\xD0\x9F\xD0\xB5\xD1\x80\xD0\xB2\xD0\xB0\xD1\x8F &lt;&amp;&gt;</B></TD>"
                  "<TD NOWRAP COLSPAN=2 ALIGN=\"LEFT\" HEIGHT=" + height + ">&nbsp;</TD>"
                  "<TD NOWRAP COLSPAN=0 ALIGN=\"CENTER\" HEIGHT=" + height + "><B>\xD0\x9F\xD1\x83\xD1\x81\xD1\x82\xD0\xB0\xD1\x8F</B></TD>"
                  "</TR>\r\n"
                  "<TR VALIGN=\"TOP\" class=\"Header\" BGCOLOR=#D4D0C8>"
                  "<TD NOWRAP WIDTH=40 ALIGN=\"LEFT\"><B><I>a</I></B></TD>"
                  "<TD NOWRAP WIDTH=41 ALIGN=\"LEFT\">&nbsp;</TD>"
                  "<TD NOWRAP WIDTH=42 ALIGN=\"LEFT\">&nbsp;</TD>"
                  "<TD NOWRAP WIDTH=43 ALIGN=\"RIGHT\"><B><I>d</I></B></TD>"
                  "<TD NOWRAP WIDTH=44 ALIGN=\"LEFT\"><B><I>e</I></B></TD>"
                  "<TD NOWRAP WIDTH=46 ALIGN=\"LEFT\"><B><I>f</I></B></TD>"
                  "<TD NOWRAP WIDTH=47 ALIGN=\"LEFT\"><B><I>g</I></B></TD>"
                  "</TR>\r\n"
                  "<TR>"
                  "<TD NOWRAP ALIGN=\"RIGHT\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">1</FONT></TD>"
                  "<TD NOWRAP ALIGN=\"RIGHT\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">2</FONT></TD>"
                  "<TD NOWRAP ALIGN=\"RIGHT\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">3</FONT></TD>"
                  "<TD NOWRAP ALIGN=\"RIGHT\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">4</FONT></TD>"
                  "<TD NOWRAP ALIGN=\"RIGHT\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">5</FONT></TD>"
                  "<TD NOWRAP ALIGN=\"RIGHT\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">7</FONT></TD>"
                  "<TD NOWRAP ALIGN=\"RIGHT\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">8</FONT></TD>"
                  "</TR>\r\n"
                  "</TABLE>\r\n"
                  "</BODY>\r\n"
                  "</HTML>\r\n");
}

struct ShownRowsCase {
    const char* name;
    bool showBands;
    bool showHeader;
    // Whether the band row, and in the next field the header row, is expected between the table's
    // opening and the data row.
    bool bandRow;
    bool headerRow;
};

void PrintTo(const ShownRowsCase& c, std::ostream* out)
{
    *out << c.name;
}

// Starts from the banded SetUp; the test then hides every band.
class HtmlShownRowsTest : public HtmlHeaderRowsTest, public ::testing::WithParamInterface<ShownRowsCase> {};

TEST_P(HtmlShownRowsTest, WritesOnlyTheRowsTheGridShows)
{
    // Without visible bands each row is its opening tag and its end.
    for (int band = 0; band < grid.BandCount(); ++band)
        grid.Bands(band).SetVisible(false);
    grid.SetShowBands(GetParam().showBands);
    grid.SetShowHeader(GetParam().showHeader);

    std::string expected = head();
    // The band row is written whenever ShowBands is on, even when no band is visible and the row
    // has no cells.
    if (GetParam().bandRow)
        expected += "<TR VALIGN=\"TOP\" class=\"Band\" BGCOLOR=#000000></TR>\r\n";
    if (GetParam().headerRow)
        expected += "<TR VALIGN=\"TOP\" class=\"Header\" BGCOLOR=#D4D0C8></TR>\r\n";
    // The data row is written even so, and it is empty because every column now sits in a hidden
    // band.
    expected += "<TR></TR>\r\n"
                "</TABLE>\r\n"
                "</BODY>\r\n"
                "</HTML>\r\n";
    EXPECT_EQ(exported().toStdString(), expected);
}

// The four combinations show that the band row follows only ShowBands and the header row only
// ShowHeader.
INSTANTIATE_TEST_SUITE_P(Settings, HtmlShownRowsTest,
                         ::testing::Values(ShownRowsCase{"both", true, true, true, true},
                                           ShownRowsCase{"bands_only", true, false, true, false},
                                           ShownRowsCase{"header_only", false, true, false, true},
                                           ShownRowsCase{"neither", false, false, false, false}),
                         [](const ::testing::TestParamInfo<ShownRowsCase>& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
