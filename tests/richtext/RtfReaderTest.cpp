/*
 * Tests richtext::loadRtf by loading RTF from fixture files or inline bytes into a QTextDocument
 * and checking the plain text and the character formats it yields. formatOf finds a word and reads
 * its format, and expectLook compares that format with an expected Look. The parameterized suites
 * cover text decoding, formats that follow groups and resets, a large font table, and input that
 * must be refused while the document stays untouched.
 */
#include "richtext/RtfReader.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

using namespace Qt::StringLiterals;

// Reads a fixture from the folder named by KORVEL_RTF_FIXTURES; a file that cannot be opened is
// reported as a test failure, and readAll then returns no bytes.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(KORVEL_RTF_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name.toStdString();
    return file.readAll();
}

// The character format of the first occurrence of `text`, taken at its last character.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text)
{
    const QTextCursor found = document.find(text, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull()) {
        ADD_FAILURE() << "text not in the document: " << text.toStdString();
        return {};
    }
    QTextCursor at(found);
    // A cursor's charFormat is the format of the character before its position, so moving to the
    // selection end reads the last character of the found text.
    at.setPosition(found.selectionEnd());
    return at.charFormat();
}

// The look a word should have; the defaults are the 12-point, unstyled, uncoloured text that plain
// RTF gives in these tests.
struct Look {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    double points = 12;
    QString family;
    // No colour means the format must carry no foreground brush at all, not a black one.
    std::optional<QColor> colour = std::nullopt;
};

void expectLook(const QTextDocument& document, const Look& look)
{
    SCOPED_TRACE(look.text.toStdString());
    const QTextCharFormat format = formatOf(document, look.text);
    // Bold is any weight at or above QFont::Bold, so heavier weights also count.
    EXPECT_EQ(format.fontWeight() >= QFont::Bold, look.bold);
    EXPECT_EQ(format.fontItalic(), look.italic);
    EXPECT_EQ(format.fontUnderline(), look.underline);
    EXPECT_EQ(format.fontStrikeOut(), look.strikeOut);
    EXPECT_DOUBLE_EQ(format.fontPointSize(), look.points);
    // The family must be exactly one name, not a list with fallbacks.
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{look.family});
    if (look.colour)
        EXPECT_EQ(format.foreground().color(), *look.colour);
    else
        EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush));
}

TEST(RtfReaderTest, ReadsLibreOfficeFormattingFontsColoursAndBreaks)
{
    QTextDocument document;
    ASSERT_TRUE(richtext::loadRtf(document, fixture(u"formatted.rtf"_s)));
    // Paragraph marks become block breaks, shown as newlines; toPlainText also turns the line
    // break inside the last paragraph into a newline.
    EXPECT_EQ(document.toPlainText(), u"Plain bold italic underline strike end.\n"
                                      u"Big small red mono\n"
                                      u"Запрос: select 1\nsecond line\tafter tab"_s);
    // Three blocks, although the plain text has four lines, because one line end is a line break
    // and not a paragraph.
    EXPECT_EQ(document.blockCount(), 3);
    // The line break stays inside its paragraph.
    EXPECT_EQ(document.lastBlock().text(), u"Запрос: select 1\u2028second line\tafter tab"_s);

    const QString serif = u"Liberation Serif"_s;
    for (const Look& look : {
             Look{u"Plain"_s, false, false, false, false, 12, serif},
             Look{u"bold"_s, true, false, false, false, 12, serif},
             Look{u"italic"_s, false, true, false, false, 12, serif},
             Look{u"underline"_s, false, false, true, false, 12, serif},
             Look{u"strike"_s, false, false, false, true, 12, serif},
             Look{u"Big"_s, false, false, false, false, 20, serif},
             Look{u"small"_s, false, false, false, false, 8, serif},
             Look{u"red"_s, false, false, false, false, 12, serif, QColor(255, 0, 0)},
             Look{u"mono"_s, false, false, false, false, 12, u"Courier New"_s},
             Look{u"Запрос"_s, false, false, false, false, 12, serif},
         })
        expectLook(document, look);
}

TEST(RtfReaderTest, ReadsACyrillicWriterDocument)
{
    QTextDocument document;
    ASSERT_TRUE(richtext::loadRtf(document, fixture(u"memo.rtf"_s)));
    EXPECT_EQ(document.toPlainText(), u"Заметка к заказу № 17\n"
                                      u"Срочно: проверить склад\tитог\n"
                                      u"Строка один\nстрока два"_s);
    const QString sans = u"DejaVu Sans"_s;
    for (const Look& look : {
             Look{u"Заметка"_s, false, false, false, false, 11, sans},
             Look{u"заказу"_s, true, false, false, false, 11, sans},
             Look{u"Срочно"_s, false, true, false, false, 11, sans, QColor(0xc0, 0, 0)},
             Look{u"проверить"_s, false, false, true, false, 11, sans},
             Look{u"склад"_s, false, false, false, true, 11, sans},
             Look{u"итог"_s, false, false, false, false, 16, sans},
         })
        expectLook(document, look);
}

struct TextCase {
    const char* rtf;
    QString text;
};

// Prints the case by its RTF source.
void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.rtf;
}

class RtfTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfTextTest, GivesThePlainText)
{
    QTextDocument document;
    // QByteArrayView of a const char* takes the bytes up to the terminating zero.
    ASSERT_TRUE(richtext::loadRtf(document, QByteArrayView(GetParam().rtf)));
    EXPECT_EQ(document.toPlainText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfTextTest, ::testing::Values(
    // Escaped characters and line ends in the source.
    TextCase{R"({\rtf1 a\\b\{c\}d})", u"a\\b{c}d"_s},
    TextCase{"{\\rtf1 a\r\nb\nc}", u"abc"_s},
    TextCase{"{\\rtf1 a\\\nb}", u"a\nb"_s},
    // Paragraphs, line breaks and tabs; the last paragraph mark opens no empty paragraph.
    TextCase{R"({\rtf1 a\par b\line c\tab d\par})", u"a\nb\nc\td"_s},
    TextCase{R"({\rtf1 a\par\par b})", u"a\n\nb"_s},
    // \'hh through the document's code page, or through the font's character set when it names one.
    TextCase{R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})", u"Привет"_s},
    TextCase{R"({\rtf1\ansi \'e9t\'e9})", u"été"_s},
    TextCase{R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset204 Arial;}}\f0 \'cf\'f0\'e8})", u"При"_s},
    TextCase{R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f0 caf\'e9 \f1\'e4\'e0})",
             u"café да"_s},
    TextCase{R"({\rtf1\ansi\ansicpg1251\deff1{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset1 Arial;}}\'e4\'e0})", u"да"_s},
    // \uN and the characters of its fallback, as \ucN counts them.
    TextCase{R"({\rtf1 \u1044?\u1072?})", u"Да"_s},
    TextCase{R"({\rtf1\uc2\u1044\'3f\'3fx})", u"Дx"_s},
    TextCase{R"({\rtf1\uc0\u1044 a})", u"Дa"_s},
    TextCase{R"({\rtf1\uc3 \u1044abcd})", u"Дd"_s},
    TextCase{R"({\rtf1 \u1044\par b})", u"Дb"_s},
    TextCase{R"({\rtf1 \u-10179?\u-8704?})", u"\U0001F600"_s},
    TextCase{R"({\rtf1{\uc0 \u1044}\u1044?})", u"ДД"_s},
    TextCase{R"({\rtf1\uc2{\u1044}ab})", u"Дab"_s},
    // Destinations that are no text of the document.
    TextCase{R"({\rtf1 a{\*\unknown hidden {\nested too}}b})", u"ab"_s},
    TextCase{R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}body})", u"body"_s},
    TextCase{R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", u"link"_s},
    TextCase{R"({\rtf1 a{\pict\bin4 }{}{}b})", u"ab"_s},
    TextCase{R"({\rtf1 a{\v hidden}b})", u"ab"_s},
    // Unknown control words are passed over; a few name characters.
    TextCase{R"({\rtf1\foo12 x\bar y})", u"xy"_s},
    TextCase{R"({\rtf1 \ldblquote x\rdblquote\emdash y})", u"\u201Cx\u201D\u2014y"_s},
    // Blanks after the document's end do not matter.
    TextCase{"{\\rtf1 x}\r\n", u"x"_s}));

TEST(RtfReaderTest, CharacterFormatsFollowGroupsAndResets)
{
    QTextDocument document;
    ASSERT_TRUE(richtext::loadRtf(document, QByteArrayView(
        R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset204 Times New Roman Cyr;}}{\colortbl;\red0\green128\blue0;})"
        R"(\f0\fs20 a{\b\i\ul\strike\cf1\f1\fs30 B}c\b d\b0 e\ul f\ulnone g\cf1 h\plain k})")));
    EXPECT_EQ(document.toPlainText(), u"aBcdefghk"_s);
    const QString arial = u"Arial"_s;
    for (const Look& look : {
             Look{u"a"_s, false, false, false, false, 10, arial},
             Look{u"B"_s, true, true, true, true, 15, u"Times New Roman Cyr"_s, QColor(0, 128, 0)},
             Look{u"c"_s, false, false, false, false, 10, arial},
             Look{u"d"_s, true, false, false, false, 10, arial},
             Look{u"e"_s, false, false, false, false, 10, arial},
             Look{u"f"_s, false, false, true, false, 10, arial},
             Look{u"g"_s, false, false, false, false, 10, arial},
             Look{u"h"_s, false, false, false, false, 10, arial, QColor(0, 128, 0)},
             Look{u"k"_s, false, false, false, false, 12, arial},
         })
        expectLook(document, look);
}

TEST(RtfReaderTest, TheAutomaticColourLeavesTheTextColourAlone)
{
    QTextDocument document;
    // \cf0 picks the first colour table entry, which is empty because the table starts with a
    // semicolon, so the text gets no colour of its own.
    ASSERT_TRUE(richtext::loadRtf(document, QByteArrayView(R"({\rtf1{\colortbl;\red255\green0\blue0;}\cf1 r\cf0 a})")));
    EXPECT_EQ(formatOf(document, u"r"_s).foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(formatOf(document, u"a"_s).hasProperty(QTextFormat::ForegroundBrush));
}

// A file with many fonts, each used once and then each again, the way a fuzzed or generated file may be.
QByteArray manyFonts(int count)
{
    // Builds a font table of count entries, then two passes that each switch to every font in turn
    // and write one x.
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < count; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " Font " + QByteArray::number(i) + ";}";
    rtf += "}";
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i)
            rtf += "\\f" + QByteArray::number(i) + " x";
    }
    return rtf + "}";
}

// The work of loading grows with the file: each font gives one format, however often it is used, and the
// document finds each run's format without comparing it with the formats of other fonts, because no two
// formats share the key it hashes them by.
TEST(RtfReaderTest, EachFontMakesOneFormatWithAKeyOfItsOwn)
{
    constexpr int fonts = 2000;
    QTextDocument document;
    ASSERT_TRUE(richtext::loadRtf(document, manyFonts(fonts)));
    // Each use writes one x, so 2 × 2000 = 4000 characters, plus the paragraph separator
    // QTextDocument counts at the end.
    EXPECT_EQ(document.characterCount(), 2 * fonts + 1);

    int fontFormats = 0;
    std::map<QString, int> formatsPerKey;
    // Counts only character formats that set a font family.
    for (const QTextFormat& format : document.allFormats()) {
        if (!format.isCharFormat() || !format.hasProperty(QTextFormat::FontFamilies))
            continue;
        ++fontFormats;
        // Each font must give exactly one format, and that format's FontFamilyKey must differ from
        // every other.
        ++formatsPerKey[format.property(richtext::FontFamilyKey).toString()];
    }
    EXPECT_EQ(fontFormats, fonts);
    EXPECT_EQ(formatsPerKey.size(), std::size_t(fonts));
    // FontFamilyKey holds the family name itself, as the entry for Font 1999 shows.
    EXPECT_EQ(formatsPerKey.count(u"Font 1999"_s), 1u);
    // The first x was written under font 0.
    EXPECT_EQ(formatOf(document, u"x"_s).fontFamilies().toStringList(), QStringList{u"Font 0"_s});
}

class RtfRefusedTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RtfRefusedTest, LeavesTheDocumentAsItWas)
{
    QTextDocument document;
    // The document is filled first, so the test can tell that a refused load changed nothing.
    document.setPlainText(u"kept\nas it was"_s);
    EXPECT_FALSE(richtext::loadRtf(document, QByteArrayView(GetParam())));
    EXPECT_EQ(document.toPlainText(), u"kept\nas it was"_s);
}

// Refused: empty input, text that does not open exactly with {\rtf1 (a blank before or after the
// brace, or a shorter word), unbalanced braces, a second group after the document, a \' escape
// short of two hex digits or with non-hex ones, \bin asking for more bytes than remain, a trailing
// backslash, and non-blank text after the end.
INSTANTIATE_TEST_SUITE_P(Cases, RtfRefusedTest, ::testing::Values(
    "", "plain text", "select 1 from t", " {\\rtf1 x}", "{\\rt x}", "{ \\rtf1 x}",
    // Groups that do not balance.
    "{\\rtf1 x", "{\\rtf1 {x}", "{\\rtf1 x}}", "{\\rtf1 x}{y}",
    // Truncated or broken sequences, and text after the end.
    "{\\rtf1 \\'4}", "{\\rtf1 \\'zz}", "{\\rtf1 \\bin10 ab}", "{\\rtf1 x\\", "{\\rtf1 x} trailing"));

} // namespace
