/*
 * Checks the HTML rows written for an ungrouped grid: the header cells, one table row per record
 * in dataset order, and the summary footer row. Each test fills a table in the fixture's database,
 * builds one column per field, changes column or grid properties, then calls exported() and either
 * compares the whole file or looks for a fragment in it. The expected colours come from the
 * fixture's palette: data cells take the window colour FFFFFF, header and footer rows the button
 * face D4D0C8, and text is black. With bsNone the document table follows the head directly, with
 * no frame table around it.
 */
#include "HtmlExportFixture.h"

#include <string>

using namespace graphics;

namespace {

// An ungrouped grid exported record by record from the dataset.
class HtmlDataRowsTest : public HtmlExportFixture {
protected:
    // The three records cover the kinds of cell text: markup characters in a name, an empty string
    // beside a null, and a null name.
    void SetUp() override
    {
        exec(QStringLiteral("create table p(id integer, name varchar(20), extra varchar(10))"));
        exec(QStringLiteral("insert into p values (1, 'Анна <&\">', 'x'), (2, '', null), (3, null, 'z')"));
        open(QStringLiteral("select id, name, extra from p order by id"));
        makeColumns();
        // bsNone keeps the frame table out of every expectation here; the empty-result test
        // switches to bsSingle to show it.
        grid.SetBorderStyle(grid::bsNone);
    }
};

// Column colour, font and visibility are all checked in one document. The hidden column 2 leaves
// both the header row and the data rows.
TEST_F(HtmlDataRowsTest, EachRecordIsOneLineOfCellsUnderTheHeaderCells)
{
    // clNone as a cell colour is written as BGCOLOR=#000000 rather than being left out.
    grid.Columns(0)->SetColor(clNone);
    TFont idFont;
    // The two styles nest as <U> outside <STRIKE> around the cell text.
    idFont.SetStyle(fsUnderline | fsStrikeOut);
    grid.Columns(0)->SetFont(idFont);
    TFont nameFont;
    nameFont.SetName(QStringLiteral("Arial"));
    // A height of -13 at 96 pixels per inch is 13 * 72 / 96 = 9.75 points, written rounded as
    // font-size: 10pt.
    nameFont.SetHeight(-13);
    nameFont.SetPixelsPerInch(96);
    // A font colour of clNone is written as color: #000000.
    nameFont.SetColor(clNone);
    nameFont.SetStyle(fsBold | fsItalic);
    grid.Columns(1)->SetFont(nameFont);
    grid.Columns(2)->SetVisible(false);
    // This column is bound to a field the result lacks. It still gets a header cell with its
    // caption and width, and a &nbsp; cell in every record.
    grid::TDataGridColumn* unbound = grid.CreateColumn();
    unbound->SetFieldName(QStringLiteral("missing"));
    unbound->SetCaption(QStringLiteral("Нет поля"));
    unbound->SetWidth(80);
    // The column alignment reaches only the data cells; this column's header cell still says
    // ALIGN="LEFT".
    unbound->SetAlignment(taCenter);
    // The first and last bytes are equal, so the byte swap the second test shows still gives
    // #00FF00.
    unbound->SetColor(0x00FF00);

    // In the expected rows the integer column is right-aligned and the text column left-aligned.
    // The name is escaped as &lt;&amp;&quot;&gt;, and both the empty string and null give &nbsp;.
    EXPECT_EQ(exported().toStdString(),
              documentHead() +
              "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0>\r\n"
              "<TR VALIGN=\"TOP\" class=\"Header\" BGCOLOR=#D4D0C8>"
              "<TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">id</TD>"
              "<TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">name</TD>"
              "<TD NOWRAP WIDTH=80 ALIGN=\"LEFT\">\xD0\x9D\xD0\xB5\xD1\x82 \xD0\xBF\xD0\xBE\xD0\xBB\xD1\x8F</TD>"
              "</TR>\r\n"
              "<TR>"
              "<TD NOWRAP ALIGN=\"RIGHT\" BGCOLOR=#000000><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">"
              "<U><STRIKE>1</STRIKE></U></FONT></TD>"
              "<TD NOWRAP ALIGN=\"LEFT\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: Arial; font-size: 10pt; color: #000000\">"
              "<B><I>\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0 &lt;&amp;&quot;&gt;</I></B></FONT></TD>"
              "<TD NOWRAP ALIGN=\"CENTER\" BGCOLOR=#00FF00><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">&nbsp;</FONT></TD>"
              "</TR>\r\n"
              "<TR>"
              "<TD NOWRAP ALIGN=\"RIGHT\" BGCOLOR=#000000><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">"
              "<U><STRIKE>2</STRIKE></U></FONT></TD>"
              "<TD NOWRAP ALIGN=\"LEFT\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: Arial; font-size: 10pt; color: #000000\">&nbsp;</FONT></TD>"
              "<TD NOWRAP ALIGN=\"CENTER\" BGCOLOR=#00FF00><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">&nbsp;</FONT></TD>"
              "</TR>\r\n"
              "<TR>"
              "<TD NOWRAP ALIGN=\"RIGHT\" BGCOLOR=#000000><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">"
              "<U><STRIKE>3</STRIKE></U></FONT></TD>"
              "<TD NOWRAP ALIGN=\"LEFT\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: Arial; font-size: 10pt; color: #000000\">&nbsp;</FONT></TD>"
              "<TD NOWRAP ALIGN=\"CENTER\" BGCOLOR=#00FF00><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">&nbsp;</FONT></TD>"
              "</TR>\r\n"
              "</TABLE>\r\n"
              "</BODY>\r\n"
              "</HTML>\r\n");
}

// Each document works its cells out from the columns as they are when it is written.
TEST_F(HtmlDataRowsTest, ASecondExportTakesTheColumnsAsChangedSinceTheFirst)
{
    // This first export is taken before any change, so the id cell shows the default alignment,
    // colour and font.
    const std::string first = exported().toStdString();
    EXPECT_NE(first.find("<TR><TD NOWRAP ALIGN=\"RIGHT\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: MS Sans Serif; "
                         "font-size: 8pt; color: #000000\">1</FONT></TD>"),
              std::string::npos);

    grid::TDataGridColumn& id = *grid.Columns(0);
    id.SetAlignment(taCenter);
    // Colours are written byte-swapped, so 0x0000FF appears as BGCOLOR=#FF0000.
    id.SetColor(0x0000FF);
    TFont font;
    font.SetName(QStringLiteral("Courier"));
    font.SetStyle(fsItalic);
    id.SetFont(font);
    // After rebinding to extra, the first cell shows x. The cell text is therefore read from the
    // field the column names at export time.
    id.SetFieldName(QStringLiteral("extra"));
    // Column 2 is hidden only between the two exports, so the second export must take the change
    // into account.
    grid.Columns(2)->SetVisible(false);

    const std::string second = exported().toStdString();
    EXPECT_NE(second.find("<TR><TD NOWRAP ALIGN=\"CENTER\" BGCOLOR=#FF0000><FONT STYLE=\"font-family: Courier; "
                          "font-size: 8pt; color: #000000\"><I>x</I></FONT></TD>"),
              std::string::npos);
    // Only column 2 would end a row with an x in the default font, so finding no such cell shows
    // the hidden column was not written.
    EXPECT_EQ(second.find("font-family: MS Sans Serif; font-size: 8pt; color: #000000\">x</FONT></TD></TR>"),
              std::string::npos);
}

TEST_F(HtmlDataRowsTest, AnEmptyResultGivesTheHeadTheHeaderRowAndTheClosingLines)
{
    // The query returns no rows, so only the header row sits between the table's opening and
    // closing lines.
    open(QStringLiteral("select id, name from p where id > 100"));
    makeColumns();
    // bsSingle wraps the document table in a one-cell frame table, which is closed after it with
    // </TD></TR></TABLE>.
    grid.SetBorderStyle(grid::bsSingle);

    EXPECT_EQ(exported().toStdString(),
              documentHead() +
              "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0><TR><TD>\r\n"
              "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0>\r\n"
              "<TR VALIGN=\"TOP\" class=\"Header\" BGCOLOR=#D4D0C8>"
              "<TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">id</TD><TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">name</TD></TR>\r\n"
              "</TABLE>\r\n"
              "</TD></TR></TABLE>\r\n"
              "</BODY>\r\n"
              "</HTML>\r\n");
}

// The summary footer row: written only while the grid shows it and is not in full grid mode.
struct SummaryCase {
    // The name labels the case in test output, through PrintTo and through the instantiation's
    // name generator.
    const char* name;
    bool showSummaryFooter;
    // These options are ORed into the grid's own; {} leaves them as they are, which the case names
    // full grid mode.
    grid::DBOptions addedOptions;
    const char* footerRow;   // the row before the closing lines, or nothing
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const SummaryCase& c, std::ostream* out)
{
    *out << c.name;
}

class HtmlSummaryFooterTest : public HtmlExportFixture, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(HtmlSummaryFooterTest, EndsTheTableWhenTheGridShowsIt)
{
    exec(QStringLiteral("create table q(name varchar(10), amount integer)"));
    exec(QStringLiteral("insert into q values ('a', 1), ('b', 2)"));
    open(QStringLiteral("select name, amount from q order by name"));
    makeColumns();
    grid.SetBorderStyle(grid::bsNone);
    grid.SetShowSummaryFooter(GetParam().showSummaryFooter);
    // ORing keeps whatever options the grid already has and adds only the case's load option.
    grid.SetOptionsDB(grid.OptionsDB() | GetParam().addedOptions);
    grid.Columns(0)->SetAlignment(taCenter);
    // The footer sums the amount column: 1 + 2 = 3.
    grid.Columns(1)->SetSummaryFooterType(grid::cstSum);
    TFont amountFont;
    amountFont.SetStyle(fsBold | fsUnderline);
    // Footer cells carry the column's font style as <B><U>. Unlike data cells, they get no FONT
    // tag and no BGCOLOR of their own.
    grid.Columns(1)->SetFont(amountFont);

    // The name column's CENTER alignment shows in its data cells, while its header cell stays
    // LEFT.
    EXPECT_EQ(exported().toStdString(),
              documentHead() +
                          "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0>\r\n"
                          "<TR VALIGN=\"TOP\" class=\"Header\" BGCOLOR=#D4D0C8>"
                          "<TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">name</TD><TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">amount</TD></TR>\r\n"
                          "<TR>"
                          "<TD NOWRAP ALIGN=\"CENTER\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">a</FONT></TD>"
                          "<TD NOWRAP ALIGN=\"RIGHT\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\"><B><U>1</U></B></FONT></TD>"
                          "</TR>\r\n"
                          "<TR>"
                          "<TD NOWRAP ALIGN=\"CENTER\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">b</FONT></TD>"
                          "<TD NOWRAP ALIGN=\"RIGHT\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\"><B><U>2</U></B></FONT></TD>"
                          "</TR>\r\n" +
                  GetParam().footerRow +
                  "</TABLE>\r\n"
                  "</BODY>\r\n"
                  "</HTML>\r\n");
}

// The name column's footer cell is empty but keeps the column's CENTER alignment, and the whole
// row takes the button face colour.
constexpr const char* footerRow = "<TR class=\"Footer\" BGCOLOR=#D4D0C8><TD NOWRAP ALIGN=\"CENTER\"></TD>"
                                  "<TD NOWRAP ALIGN=\"RIGHT\"><B><U>3</U></B></TD></TR>\r\n";

// The footer row appears only when the summary footer is shown and one of the two load options is
// added; both hidden cases and the full grid mode case end without it.
INSTANTIATE_TEST_SUITE_P(
    Conditions, HtmlSummaryFooterTest,
    ::testing::Values(SummaryCase{"hidden", false, {}, ""}, SummaryCase{"hidden_loading_all", false, grid::dgoLoadAllRecords, ""},
                      SummaryCase{"shown_in_full_grid_mode", true, {}, ""},
                      SummaryCase{"shown_loading_all", true, grid::dgoLoadAllRecords, footerRow},
                      SummaryCase{"shown_loading_partially", true, grid::dgoPartialLoad, footerRow}),
    [](const ::testing::TestParamInfo<SummaryCase>& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
