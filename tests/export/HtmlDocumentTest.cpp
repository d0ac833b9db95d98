/*
 * Checks the frame of the HTML document: the head with its style block, the wrapping table chosen
 * by the border settings, and the title. SetUp leaves an empty result with the header row hidden,
 * so nothing is written between the document table's opening and closing lines. The parameterised
 * test builds its expectation from the fixture's head plus the case's three pieces. The style test
 * writes out the full document once, head included.
 */
#include "HtmlExportFixture.h"

#include <string>

using namespace graphics;

namespace {

// The document frame around an empty result with the header row hidden: the head, the style block, the
// tables and the closing lines, and nothing between them.
class HtmlDocumentTest : public HtmlExportFixture {
protected:
    void SetUp() override
    {
        exec(QStringLiteral("create table t(id integer, name varchar(20))"));
        open(QStringLiteral("select id, name from t"));
        makeColumns();
        // With no rows and no header row, the document table closes on the very next line after it
        // opens.
        grid.SetShowHeader(false);
    }
};

// One combination of border settings, paired with the table lines it should produce.
struct FrameCase {
    grid::TBorderStyle borderStyle;
    bool showGrid;
    bool ctl3D;
    const char* frameOpening;   // the line before the document table, or nothing
    const char* documentTable;
    const char* frameClosing;   // the line after the document table's end, or nothing
};

// Derives from HtmlDocumentTest, so every case starts from the same empty grid without a header
// row.
class HtmlFrameTest : public HtmlDocumentTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(HtmlFrameTest, WritesTheHeadTablesAndClosingLines)
{
    const FrameCase& c = GetParam();
    grid.SetBorderStyle(c.borderStyle);
    grid.SetShowGrid(c.showGrid);
    grid.SetCtl3D(c.ctl3D);

    const std::string expected = documentHead() + c.frameOpening + c.documentTable + "</TABLE>\r\n" + c.frameClosing +
                                 "</BODY>\r\n"
                                 "</HTML>\r\n";
    EXPECT_EQ(exported().toStdString(), expected);
}

// Only bsSingle adds the frame table. The document table keeps BORDER=1 CELLSPACING=0
// CELLPADDING=1 only when both grid lines and Ctl3D are on. Grid lines without Ctl3D give BORDER=0
// CELLSPACING=1 CELLPADDING=2, and without grid lines Ctl3D makes no difference.
INSTANTIATE_TEST_SUITE_P(
    BorderSettings, HtmlFrameTest,
    ::testing::Values(
        FrameCase{grid::bsSingle, true, true, "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0><TR><TD>\r\n",
                  "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0>\r\n", "</TD></TR></TABLE>\r\n"},
        FrameCase{grid::bsSingle, true, false, "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0><TR><TD>\r\n",
                  "<TABLE BORDER=0 CELLSPACING=1 CELLPADDING=2 BGCOLOR=#C0C0C0>\r\n", "</TD></TR></TABLE>\r\n"},
        FrameCase{grid::bsSingle, false, true, "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0><TR><TD>\r\n",
                  "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=2 BGCOLOR=#C0C0C0>\r\n", "</TD></TR></TABLE>\r\n"},
        FrameCase{grid::bsSingle, false, false, "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0><TR><TD>\r\n",
                  "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=2 BGCOLOR=#C0C0C0>\r\n", "</TD></TR></TABLE>\r\n"},
        FrameCase{grid::bsNone, true, true, "", "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0>\r\n", ""},
        FrameCase{grid::bsNone, false, true, "", "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=2 BGCOLOR=#C0C0C0>\r\n", ""}));

// The one document written out whole here; the other tests take its first lines from the fixture.
TEST_F(HtmlDocumentTest, TheStyleBlockTakesEachClassFontAndColourAndWritesNamesUnchanged)
{
    // The grid name goes into the title unescaped, markup characters included.
    grid.SetName(QStringLiteral("Отчёт <&\">"));
    TFont band;
    // Font names also reach the style block unescaped.
    band.SetName(QStringLiteral("Arial <&\">"));
    // -16 at 96 pixels per inch is 16 * 72 / 96 = 12pt.
    band.SetHeight(-16);
    band.SetPixelsPerInch(96);
    band.SetColor(clRed);
    band.SetStyle(fsBold);
    grid.SetBandFont(band);
    TFont header;
    header.SetName(QStringLiteral("Tahoma"));
    // Given by cell height: a negative size.
    header.SetHeight(13);
    // 13 at 96 pixels per inch gives 9.75, which is rounded to 10 and written with its sign
    // flipped as -10pt.
    header.SetPixelsPerInch(96);
    header.SetColor(clNavy);
    grid.SetHeaderFont(header);
    TFont font;
    font.SetName(QStringLiteral("Courier New"));
    font.SetHeight(-15);
    // -15 at 120 pixels per inch is 15 * 72 / 120 = 9pt. The Footer, RowFooter and Group classes
    // all take this font's name and size.
    font.SetPixelsPerInch(120);
    // clBtnFace is resolved through the fixture's palette and appears as #D4D0C8 in the Footer
    // class.
    font.SetColor(clBtnFace);
    grid.SetFont(font);
    // Written byte-swapped as #563412.
    grid.SetRowFooterTextColor(0x123456);
    // clNone as a class colour is written as #000000.
    grid.SetGroupNodeTextColor(clNone);
    grid.SetBorderStyle(grid::bsNone);

    // A space comes before the line end after </TITLE> and after </HEAD>, and the expectation must
    // match it byte for byte.
    EXPECT_EQ(exported().toStdString(),
              "\xEF\xBB\xBF"
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n"
              "<HTML>\r\n"
              "<HEAD>\r\n"
              "<TITLE>\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82 <&\"></TITLE> \r\n"
              "<STYLE>\r\n"
              "<!--\r\n"
              ".Band{font-family: Arial <&\">; font-size: 12pt; color: #FF0000}\r\n"
              ".Header{font-family: Tahoma; font-size: -10pt; color: #000080}\r\n"
              ".Footer{font-family: Courier New; font-size: 9pt; color: #D4D0C8}\r\n"
              ".RowFooter{font-family: Courier New; font-size: 9pt; color: #563412}\r\n"
              ".Group{font-family: Courier New; font-size: 9pt; color: #000000}\r\n"
              "-->\r\n"
              "</STYLE>\r\n"
              "</HEAD> \r\n"
              "<BODY BGCOLOR=#C0C0C0>\r\n"
              "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0>\r\n"
              "</TABLE>\r\n"
              "</BODY>\r\n"
              "</HTML>\r\n");
}

TEST_F(HtmlDocumentTest, AnEmptyNameLeavesTheTitleEmpty)
{
    // A null name gives an empty TITLE element, which is still followed by the space and the style
    // block.
    grid.SetName(QString());
    const QByteArray document = exported();
    EXPECT_TRUE(document.contains("\r\n<TITLE></TITLE> \r\n<STYLE>\r\n")) << document.toStdString();
}

} // namespace
