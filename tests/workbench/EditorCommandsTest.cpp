#include "StandInWindow.h"
#include "app/Guard.h"
#include "support/BrowseMode.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using app::ScriptedPrompts;

// The editor's expected font at start-up. On the first opening, and after a fresh window is made,
// the font dialog is expected to start from this font.
QFont designedFont()
{
    QFont font(u"MS Sans Serif"_s);
    font.setPointSize(8);
    return font;
}

// The editor's commands work on the editor alone; the server is there for "Запрос".
class EditorCommandsTest : public StandInWindow {
protected:
    void SetUp() override
    {
        StandInWindow::SetUp();
        // Every file path comes from this folder, so a folder that could not be created ends the
        // test here rather than failing later with misleading messages.
        ASSERT_TRUE(files.isValid());
    }

    // The path is returned even if opening fails. The test then goes on and fails at its own
    // checks. The QFile is closed when it leaves scope at the return, so the bytes are on disk
    // before the window opens the path.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Selects the given characters of the editor's text.
    void select(int from, int to)
    {
        // Positions are character offsets into the plain text. When from equals to, the selection
        // is empty and the caret sits at that offset.
        QTextCursor cursor(window->reQuery->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        // The cursor has to be handed back with setTextCursor. A QTextCursor built on the document
        // does not move the editor's own caret.
        window->reQuery->setTextCursor(cursor);
    }

    // Chooses the file in the open dialog.
    void openFile(const std::optional<QString>& path)
    {
        // Clearing first makes shown() list only what this opening displayed. A nullopt answer
        // stands for cancelling the dialog.
        prompts.clear();
        prompts.answerOpenFile(path);
        window->tbOpenFile->click();
    }

    std::vector<ScriptedPrompts::Shown> shownOf(ScriptedPrompts::Kind kind) const
    {
        // Keeps the order in which the prompts were shown, so index 0 is the earliest prompt of
        // that kind.
        std::vector<ScriptedPrompts::Shown> found;
        for (const auto& shown : prompts.shown())
            if (shown.kind == kind)
                found.push_back(shown);
        return found;
    }

    QString editorText() const { return window->reQuery->toPlainText(); }
    QClipboard* clipboard() const { return QGuiApplication::clipboard(); }

    QTemporaryDir files;
};

// The steps build on one another, so each expectation depends on the text left by the one before.
// For example, offsets 7 to 10 of "select Имя from people" cover "Имя". Cutting offsets 0 to 7
// removes "select ". Pasting "select " over the first three characters then gives "select  from
// people", with two spaces.
TEST_F(EditorCommandsTest, TheMenuItemsCopyPasteSelectAllAndCut)
{
    window->reQuery->setPlainText(u"select Имя from people"_s);
    clipboard()->setText(u"прежнее"_s);

    // Nothing selected: copy and cut change neither the clipboard nor the text.
    select(3, 3);
    // With an empty selection, both triggered items must leave the clipboard's earlier text and
    // the editor's text untouched.
    window->N12->trigger();
    window->N15->trigger();
    EXPECT_EQ(clipboard()->text(), u"прежнее"_s);
    EXPECT_EQ(editorText(), u"select Имя from people"_s);

    select(7, 10);
    window->N12->trigger();
    EXPECT_EQ(clipboard()->text(), u"Имя"_s);
    EXPECT_EQ(editorText(), u"select Имя from people"_s);

    select(0, 7);
    window->N15->trigger();
    EXPECT_EQ(clipboard()->text(), u"select "_s);
    EXPECT_EQ(editorText(), u"Имя from people"_s);

    // Paste goes in at the caret, in place of the selection.
    select(0, 3);
    window->N13->trigger();
    EXPECT_EQ(editorText(), u"select  from people"_s);

    // Select all, then paste: the clipboard's text replaces the whole text.
    clipboard()->setText(u"select 1\nselect 2"_s);
    window->N14->trigger();
    // Selecting all is checked through the cursor's selected text before the paste replaces it.
    EXPECT_EQ(window->reQuery->textCursor().selectedText(), u"select  from people"_s);
    window->N13->trigger();
    EXPECT_EQ(editorText(), u"select 1\nselect 2"_s);
    // None of these commands may raise a dialog or a message box.
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(EditorCommandsTest, TheEditorsRightClickOpensItsMenu)
{
    // The right click comes from StandInWindow. The menu is hidden again so that an open popup
    // does not reach later steps.
    rightClick(window->reQuery);
    EXPECT_TRUE(window->pmCopyPaste->isVisible());
    window->pmCopyPaste->hide();
}

TEST_F(EditorCommandsTest, TheFontDialogKeepsTheLastConfirmedFont)
{
    const QFont designed = designedFont();
    EXPECT_EQ(window->reQuery->font(), designed);

    QFont chosen(u"DejaVu Sans Mono"_s);
    chosen.setPointSize(14);
    chosen.setBold(true);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    // Three openings: the first confirms the chosen font, the second is cancelled, and the third
    // has no answer queued. Each opening records the font it started from.
    prompts.answerFont(chosen);
    window->tbFontDialogRichEdit->click();
    prompts.answerFont(std::nullopt);
    window->tbFontDialogRichEdit->click();
    window->tbFontDialogRichEdit->click();

    const auto fonts = shownOf(ScriptedPrompts::Kind::Font);
    ASSERT_EQ(fonts.size(), 3u);
    // The first opening starts with the designed font, later ones with the last confirmed one, also after
    // a cancel.
    EXPECT_EQ(fonts[0].text, designed.toString());
    EXPECT_EQ(fonts[1].text, chosen.toString());
    EXPECT_EQ(fonts[2].text, chosen.toString());
    // The cancel and the third opening leave both the widget font and the document's default font
    // at the confirmed choice.
    EXPECT_EQ(window->reQuery->font(), chosen);
    EXPECT_EQ(window->reQuery->document()->defaultFont(), chosen);
    EXPECT_TRUE(prompts.messageBoxes().empty());
}

TEST_F(EditorCommandsTest, TheEditorFontIsChangedOnlyByAConfirmedChoice)
{
    // The editor's own font is not handed to the dialog.
    QFont elsewhere(u"DejaVu Serif"_s);
    elsewhere.setPointSize(20);
    // The font is set directly on the widget, not through the dialog. The dialog still starts from
    // the designed font, so it remembers only its own confirmed choices.
    window->reQuery->setFont(elsewhere);
    window->tbFontDialogRichEdit->click();
    EXPECT_EQ(shownOf(ScriptedPrompts::Kind::Font).at(0).text, designedFont().toString());
    EXPECT_EQ(window->reQuery->font(), elsewhere);
}

TEST_F(EditorCommandsTest, NothingIsKeptForTheNextStart)
{
    QFont chosen(u"DejaVu Sans Mono"_s);
    chosen.setPointSize(12);
    prompts.answerFont(chosen);
    window->tbFontDialogRichEdit->click();
    const QString path = writeFile(u"a.sql"_s, "select 1");
    openFile(path);
    window->close();

    // Replacing the pointer destroys the old window. The new window must start without the font or
    // the file name chosen in the old one.
    window = std::make_unique<TfrmQA>();
    EXPECT_EQ(window->reQuery->font(), designedFont());
    prompts.clear();
    window->tbFontDialogRichEdit->click();
    window->tbOpenFile->click();
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text, designedFont().toString());
    // An empty caption on the open dialog means no earlier file name is offered. Compare the test
    // below, where the caption carries the last path.
    EXPECT_EQ(prompts.shown()[1].caption, QString());
}

TEST_F(EditorCommandsTest, TheOpenDialogListsEveryFileAndKeepsTheLastName)
{
    window->reQuery->setPlainText(u"unchanged"_s);
    // A cancelled open leaves the editor's text as it was.
    openFile(std::nullopt);
    const auto opened = shownOf(ScriptedPrompts::Kind::OpenFile);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, u"*.*|*.*"_s);
    EXPECT_EQ(opened[0].caption, QString());
    EXPECT_EQ(editorText(), u"unchanged"_s);

    const QString path = writeFile(u"query.txt"_s, "select 2");
    openFile(path);
    openFile(std::nullopt);
    // Because openFile clears the prompts, at(0) here is the dialog from the second, cancelled
    // opening. It starts from the path opened just before.
    EXPECT_EQ(shownOf(ScriptedPrompts::Kind::OpenFile).at(0).caption, path);
    EXPECT_EQ(editorText(), u"select 2"_s);
}

// Holds a label for the test name, the raw file bytes, and the text the editor must show after
// opening them.
struct PlainFileCase {
    const char* name;
    QByteArray content;
    QString text;
};

// Prints only the label, so gtest reports the case by name instead of dumping the byte content.
void PrintTo(const PlainFileCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlainFileTest : public EditorCommandsTest, public ::testing::WithParamInterface<PlainFileCase> {};

TEST_P(PlainFileTest, EachLineEndIsOneLineBreak)
{
    // The editor is pre-filled with two lines. This shows that opening replaces everything,
    // including the "empty" case, which must leave "".
    window->reQuery->setPlainText(u"--тут писать запросы\nи ещё"_s);
    openFile(writeFile(u"file.sql"_s, GetParam().content));
    EXPECT_TRUE(prompts.messageBoxes().empty());
    EXPECT_EQ(editorText(), GetParam().text);
    // Each line end must become exactly one block break. For example, "a\nb\n\nc" has three
    // newlines and so four blocks, and "" still counts as one block.
    EXPECT_EQ(window->reQuery->document()->blockCount(), GetParam().text.count(u'\n') + 1);
}

// In the "mixed" case, "\r\n" is one line end but "\n" followed by "\r" is two. That is why
// "d\n\re" becomes "d\n\ne".
INSTANTIATE_TEST_SUITE_P(Cases, PlainFileTest, ::testing::Values(
    PlainFileCase{"lf", "select *\nfrom people\n\nwhere 1 = 1", u"select *\nfrom people\n\nwhere 1 = 1"_s},
    PlainFileCase{"crlf", "select *\r\nfrom people\r\n", u"select *\nfrom people\n"_s},
    PlainFileCase{"lone_cr", "a\rb\r\rc", u"a\nb\n\nc"_s},
    PlainFileCase{"mixed", "a\r\nb\nc\rd\n\re", u"a\nb\nc\nd\n\ne"_s},
    PlainFileCase{"cyrillic_utf8", "-- Запрос\nselect 'тест'", u"-- Запрос\nselect 'тест'"_s},
    // Text that is not UTF-8 is Windows-1251, the whole file alike.
    PlainFileCase{"cyrillic_cp1251", "-- \xc7\xe0\xef\xf0\xee\xf1\r\nselect '\xf2\xe5\xf1\xf2'",
                  u"-- Запрос\nselect 'тест'"_s},
    PlainFileCase{"cp1251_yo_and_signs", "\xa8\xeb\xea\xe0 \xab\xb9 1\xbb \x96 \x80", u"Ёлка «№ 1» – Ђ"_s},
    PlainFileCase{"utf8_with_a_stray_byte", "caf\xc3\xa9 \xe9", u"cafГ© й"_s},
    PlainFileCase{"empty", "", u""_s},
    // A file that merely mentions RTF is plain text.
    PlainFileCase{"not_rtf", "{\\rtf1 unbalanced", u"{\\rtf1 unbalanced"_s}));

TEST_F(EditorCommandsTest, AnRtfFileIsShownFormattedAndQueryRunsItsPlainText)
{
    // The server is keyed on the statement with CRLF line ends, while the editor shows LF. Query
    // is expected to rejoin the lines with CRLF.
    server.answer(u"select Имя from people\r\nwhere Номер = 2"_s,
                  tds::Reply{tds::ResultSet{{{u"Имя"_s, tds::ColumnType::NVarChar, 40}}, {{u"Борис"_s}}}});
    // The fixture folder comes from a compile-time macro, so the RTF input is a real file rather
    // than an inline string.
    QFile rtf(QStringLiteral(KORVEL_RTF_FIXTURES "/query.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    openFile(writeFile(u"query.rtf"_s, rtf.readAll()));
    EXPECT_TRUE(prompts.messageBoxes().empty());
    EXPECT_EQ(editorText(), u"select Имя from people\nwhere Номер = 2"_s);

    QTextDocument* document = window->reQuery->document();
    // QTextCursor::charFormat gives the format of the character before the cursor. Moving to the
    // end of the found word therefore reads the format of its last character.
    const auto formatAt = [document](const QString& text) {
        QTextCursor at = document->find(text);
        EXPECT_FALSE(at.isNull()) << text.toStdString();
        at.setPosition(at.selectionEnd());
        return at.charFormat();
    };
    EXPECT_EQ(formatAt(u"select"_s).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(u"from"_s).foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(formatAt(u"where"_s).fontItalic());
    EXPECT_EQ(formatAt(u"people"_s).fontWeight(), QFont::Normal);

    // Earlier traffic is dropped, so the next check sees only the batches sent by this Query.
    server.clearReceivedBatches();
    window->bQuery->click();
    EXPECT_TRUE(prompts.messageBoxes().empty());
    // The server receives the plain text, with a trailing CRLF, not the RTF markup. lastOf picks
    // the last three received texts for comparison with browsing's output.
    EXPECT_EQ(lastOf(server.receivedTexts(), 3), browsing(u"select Имя from people\r\nwhere Номер = 2\r\n"_s));
    EXPECT_TRUE(window->DataGridRes->isVisible());
}

// Ways of putting plain text into the editor in place of all it holds.
enum class PlainText { File, CannedStatement, TablePreview };

struct PlainTextCase {
    const char* name;
    PlainText way;
    QString text;
};

void PrintTo(const PlainTextCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlainTextAfterRtfTest : public EditorCommandsTest, public ::testing::WithParamInterface<PlainTextCase> {};

// The formatting of an RTF file does not carry over to plain text that replaces it.
TEST_P(PlainTextAfterRtfTest, TakesTheEditorsFont)
{
    // Every batch gets a one-column, one-row answer, so the canned statement and the table
    // preview, which both query the server, succeed.
    server.setHandler([](const tds::Batch&) {
        return std::optional(tds::Reply{tds::ResultSet{{{u"answer"_s, tds::ColumnType::NVarChar, 20}}, {{u"ok"_s}}}});
    });
    // The RTF text carries a font family, a size and bold. These three properties are the ones
    // that must be missing afterwards.
    openFile(writeFile(u"memo.rtf"_s, "{\\rtf1{\\fonttbl{\\f0 DejaVu Serif;}}\\f0\\fs40\\b bold}"));
    switch (GetParam().way) {
    case PlainText::File:
        openFile(writeFile(u"plain.sql"_s, "select 1"));
        break;
    case PlainText::CannedStatement:
        window->N10->trigger();
        break;
    case PlainText::TablePreview: {
        // A local action carries the table name in its data, as the size menu's items would. The
        // preview text quotes that name in brackets.
        QAction table;
        table.setData(u"t"_s);
        app::guard([&] { window->pmSizeListItem(&table); });
        break;
    }
    }
    // Offset 3 lies inside every expected text, so the character format there shows whether any
    // RTF property carried over.
    QTextCursor at(window->reQuery->document());
    at.setPosition(3);
    EXPECT_FALSE(at.charFormat().hasProperty(QTextFormat::FontWeight));
    EXPECT_FALSE(at.charFormat().hasProperty(QTextFormat::FontPointSize));
    EXPECT_FALSE(at.charFormat().hasProperty(QTextFormat::FontFamilies));
    EXPECT_EQ(editorText(), GetParam().text);
    EXPECT_TRUE(prompts.messageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainTextAfterRtfTest, ::testing::Values(
    PlainTextCase{"a_plain_file", PlainText::File, u"select 1"_s},
    PlainTextCase{"a_canned_statement", PlainText::CannedStatement, u"--Текущая база\nselect db_name() as DB_NAME"_s},
    PlainTextCase{"a_table_preview", PlainText::TablePreview, u"select top 100 * from [t]"_s}));

struct FailingFileCase {
    const char* name;
    // The file's path under the test's folder, and what to make there first.
    QString path;
    // Runs before the open, to build whatever makes the path fail.
    std::function<void(const QDir&)> prepare;
    // The system's error text, which the box is expected to show after the quoted path.
    QString reason;
};

void PrintTo(const FailingFileCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailingFileTest : public EditorCommandsTest, public ::testing::WithParamInterface<FailingFileCase> {};

TEST_P(FailingFileTest, TheErrorBoxNamesTheFileAndTheEditorKeepsItsText)
{
    const QDir folder(files.path());
    // The editor's text is set after preparing, so a failed open can be checked for leaving it
    // intact.
    GetParam().prepare(folder);
    const QString path = folder.filePath(GetParam().path);
    window->reQuery->setPlainText(u"select 'kept'"_s);

    openFile(path);

    const auto boxes = prompts.messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Exactly one Stop box, naming the full path and the reason. For example: Cannot open file
    // ".../missing.sql". No such file or directory.
    EXPECT_EQ(boxes[0].text, u"Cannot open file \"%1\". %2."_s.arg(path, GetParam().reason));
    EXPECT_EQ(boxes[0].icon, app::MessageIcon::Stop);
    EXPECT_EQ(editorText(), u"select 'kept'"_s);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingFileTest, ::testing::Values(
    FailingFileCase{"missing", u"missing.sql"_s, [](const QDir&) {}, u"No such file or directory"_s},
    FailingFileCase{"a_folder", u"folder.sql"_s, [](const QDir& dir) { dir.mkdir(u"folder.sql"_s); }, u"Is a directory"_s},
    FailingFileCase{"under_a_file", u"plain.txt/inner.sql"_s,
                    [](const QDir& dir) {
                        QFile file(dir.filePath(u"plain.txt"_s));
                        // Creates an empty regular file, so a path that descends into it fails
                        // with "Not a directory".
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    },
                    u"Not a directory"_s}));

// The RTF reading comes first, also for an RTF file whose 8-bit text is no UTF-8.
TEST_F(EditorCommandsTest, AnRtfFileInWindows1251IsReadAsRtf)
{
    // The bold markers surround the quoted word. The expected editor text shows the code page
    // declared in the RTF being applied to the 8-bit bytes.
    openFile(writeFile(u"cp1251.rtf"_s, "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}"
                                          "\\f0 select '\\b \xcf\xf0\xe8\xe2\xe5\xf2\\b0 '}"));
    EXPECT_TRUE(prompts.messageBoxes().empty());
    EXPECT_EQ(editorText(), u"select 'Привет'"_s);
    QTextCursor at(window->reQuery->document());
    // Position 10 falls after the second letter of the quoted word, so the character before it
    // lies inside the bold run.
    at.setPosition(10);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
}

} // namespace
