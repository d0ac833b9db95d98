/*
 * Checks the helpers that turn colours, text, font styles, alignments and row settings into HTML
 * fragments, each against the exact text expected. A colour value's lowest byte is written first,
 * so 0x123456 becomes "563412". One test swaps the application palette to show that a system
 * colour is resolved when written, then puts the palette back. The escape cases fix which
 * characters are replaced and that the result is UTF-8.
 */
#include "HtmlWriting.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

using namespace graphics;
using namespace gridexport;

namespace {

// Copies the view into a std::string so each result can be compared with a plain literal.
std::string text(QByteArrayView view)
{
    return view.toByteArray().toStdString();
}

struct ColorCase {
    TColor color;
    const char* expected;
};

class HtmlColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(HtmlColorTest, GivesRedGreenBlueAtTheirPositions)
{
    EXPECT_EQ(text(HtmlColor(GetParam().color)), std::string(GetParam().expected));
}

// Each case reads the value's bytes from lowest to highest: 0x0000FF puts FF first, and 0x800000
// puts 80 last.
INSTANTIATE_TEST_SUITE_P(Colors, HtmlColorTest,
                         ::testing::Values(ColorCase{0x0000FF, "FF0000"}, ColorCase{0x800000, "000080"},
                                           ColorCase{0xC0C0C0, "C0C0C0"}, ColorCase{0x123456, "563412"},
                                           ColorCase{0x000000, "000000"}, ColorCase{clNone, "000000"},
                                           // Longer values keep the positions of their longer form.
                                           ColorCase{clDefault, "000020"}, ColorCase{0x1ABCDEF, "DEBC1A"},
                                           ColorCase{0x7FABCDEF, "CDAB7F"}));

TEST(HtmlColorSystemTest, ASystemColourIsWhatTheDesktopShowsWhenWritten)
{
    // The palette is saved so the end of the test can restore it; otherwise later tests would see
    // the changed Button colour.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(palette);
    // Two palettes give two results for the same clBtnFace, so the colour is read from the palette
    // at each call rather than kept from an earlier one.
    EXPECT_EQ(text(HtmlColor(clBtnFace)), std::string("123456"));
    palette.setColor(QPalette::Button, QColor(0xAB, 0xCD, 0xEF));
    QApplication::setPalette(palette);
    EXPECT_EQ(text(HtmlColor(clBtnFace)), std::string("ABCDEF"));
    QApplication::setPalette(saved);
}

struct EscapeCase {
    QString input;
    QByteArray expected;
};

class HtmlEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(HtmlEscapeTest, ReplacesTheFourSpecialCharactersOnce)
{
    EXPECT_EQ(HtmlEscape(GetParam().input).toStdString(), GetParam().expected.toStdString());
}

// "&amp;" is escaped again to "&amp;amp;", so the input is taken as plain text with no entities
// recognised; a single quote is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Texts, HtmlEscapeTest,
    ::testing::Values(EscapeCase{QString(), QByteArray()}, EscapeCase{QStringLiteral("plain"), "plain"},
                      EscapeCase{QStringLiteral("a<b>&\"c\""), "a&lt;b&gt;&amp;&quot;c&quot;"},
                      EscapeCase{QStringLiteral("&amp;"), "&amp;amp;"},
                      EscapeCase{QStringLiteral("'single' stays"), "'single' stays"},
                      EscapeCase{QStringLiteral("Щ & Ё"), QByteArray("\xD0\xA9 &amp; \xD0\x81")}));

// Texts without special characters come out as their own UTF-8 form, byte for byte, whatever their
// characters: two-, three- and four-byte forms, and surrogates without a partner.
class HtmlEscapeEncodingTest : public ::testing::TestWithParam<QString> {};

TEST_P(HtmlEscapeEncodingTest, MatchesTheTextsOwnUtf8)
{
    // The expected bytes come from QString::toUtf8 itself, so each case, lone surrogates included,
    // must encode exactly as Qt's own conversion does.
    EXPECT_EQ(HtmlEscape(GetParam()).toStdString(), GetParam().toUtf8().toStdString());
}

// Lone surrogates appear at the start, at the end, low before high, and just before a complete
// pair.
INSTANTIATE_TEST_SUITE_P(
    Texts, HtmlEscapeEncodingTest,
    ::testing::Values(QStringLiteral("\u00FF \u07FF \u0800 \u20AC \uFFFF"), QStringLiteral("a\U0001F600b\U0010FFFF"),
                      QString::fromUtf16(u"x\xD83D"), QString::fromUtf16(u"\xD83Dx"), QString::fromUtf16(u"\xDE00\xD83D"),
                      QString::fromUtf16(u"\u00E9\xD83D\xD83D\xDE00\u00E9"), QString::fromUtf16(u"\xDC00")));

struct StyleCase {
    TFontStyles style;
    const char* opening;
    const char* closing;
};

class FontTagsTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(FontTagsTest, OpenInStyleOrderAndCloseInReverse)
{
    TFont font;
    font.SetStyle(GetParam().style);
    // The closing string lists the same tags in reverse, so the two halves nest around the cell
    // text.
    const FontTagPair tags = FontTags(font);
    EXPECT_EQ(text(tags.opening), std::string(GetParam().opening));
    EXPECT_EQ(text(tags.closing), std::string(GetParam().closing));
}

// An empty style set gives two empty strings; in every combined case here the tags open in the
// order bold, italic, underline, strike-out.
INSTANTIATE_TEST_SUITE_P(
    Styles, FontTagsTest,
    ::testing::Values(StyleCase{{}, "", ""}, StyleCase{fsBold, "<B>", "</B>"}, StyleCase{fsItalic, "<I>", "</I>"},
                      StyleCase{fsUnderline, "<U>", "</U>"}, StyleCase{fsStrikeOut, "<STRIKE>", "</STRIKE>"},
                      StyleCase{fsBold | fsUnderline, "<B><U>", "</U></B>"},
                      StyleCase{fsItalic | fsStrikeOut, "<I><STRIKE>", "</STRIKE></I>"},
                      StyleCase{fsBold | fsItalic | fsUnderline | fsStrikeOut, "<B><I><U><STRIKE>",
                                "</STRIKE></U></I></B>"}));

TEST(AlignTextTest, NamesEachAlignment)
{
    EXPECT_EQ(text(AlignText(taLeftJustify)), std::string("LEFT"));
    EXPECT_EQ(text(AlignText(taRightJustify)), std::string("RIGHT"));
    EXPECT_EQ(text(AlignText(taCenter)), std::string("CENTER"));
}

TEST(RowOpeningTest, GivesTheClassAndColourAfterTheAlignment)
{
    // Without an alignment argument no VALIGN attribute is written; the colour uses HtmlColor's
    // byte order, so 0x123456 gives #563412.
    EXPECT_EQ(RowOpening("Group", 0x00FF00).toStdString(), std::string("<TR class=\"Group\" BGCOLOR=#00FF00>"));
    EXPECT_EQ(RowOpening("Band", 0x123456, RowAlign::Top).toStdString(),
              std::string("<TR VALIGN=\"TOP\" class=\"Band\" BGCOLOR=#563412>"));
}

} // namespace
