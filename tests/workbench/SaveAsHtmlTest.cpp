/*
 * Checks the main window's Save as HTML button on results that the scripted TDS server returns.
 * SetUp sets a palette whose base, text and button colours the expected HTML repeats. It also
 * scripts five replies: a mixed result, a single value, columns without rows, a statement without
 * a result, and a server error. run presses Запрос and drops the prompts it raised; save scripts
 * the save dialog's answer and clicks Button5. Each file lands in a QTemporaryDir, and the
 * expected text is built from head, a header row, CELL rows and closing, with every line ending in
 * CR LF.
 */
#include "StandInWindow.h"
#include "support/HtmlDocumentHead.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using app::ScriptedPrompts;
using tds::ColumnType;

// The message that every case without an open result shows in place of the save dialog.
const QString NoResults = QStringLiteral("Нет результатов запроса.");

// Two records with every kind of cell the workbench shows: a number, text with the characters HTML
// reserves, text (memo) and binary (blob) fields with and without a value, and a null.
tds::Reply mixedReply()
{
    return tds::Reply{tds::ResultSet{
        {{QStringLiteral("Номер"), ColumnType::Int},
         {QStringLiteral("Имя <&\">"), ColumnType::NVarChar, 40},
         {QStringLiteral("Заметка"), ColumnType::NText},
         {QStringLiteral("Картинка"), ColumnType::Image},
         {QStringLiteral("Город"), ColumnType::VarChar, 20}},
        {{qint64(1), QStringLiteral("Анна & <Борис> \"В\""), QStringLiteral("длинный текст"), QByteArray("\x89PNG"),
          tds::Null{}},
         {qint64(2), QString(), tds::Null{}, tds::Null{}, QStringLiteral("Тверь")}}}};
}

// "Save as HTML" on the main window, after statements sent through FreeTDS to the stand-in. The desktop
// shows the classic colours meanwhile: window white, window text black, button face D4D0C8.
class SaveAsHtmlTest : public StandInWindow {
protected:
    void SetUp() override
    {
        StandInWindow::SetUp();
        // The application palette is global, so it is kept here and put back in TearDown; later
        // suites then see their own colours.
        savedPalette = QApplication::palette();
        QPalette classic = savedPalette;
        classic.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
        classic.setColor(QPalette::Text, QColor(0, 0, 0));
        classic.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
        QApplication::setPalette(classic);

        // Each reply is matched to the statement text that run later sends.
        server.answer(QStringLiteral("select * from mixed"), mixedReply());
        server.answer(QStringLiteral("select * from one"),
                      tds::Reply{tds::ResultSet{{{QStringLiteral("n"), ColumnType::Int}}, {{qint64(7)}}}});
        // A result with a column but no rows still counts as a result, and its header row is
        // written.
        server.answer(QStringLiteral("select * from none"),
                      tds::Reply{tds::ResultSet{{{QStringLiteral("Номер"), ColumnType::Int}}, {}}});
        // Neither of these leaves a result open, so the button answers with NoResults; both feed
        // SaveAsHtmlWithoutResultTest.
        server.answer(QStringLiteral("create table t (a int)"), tds::Reply{tds::DoneWithoutCount{}});
        server.answer(QStringLiteral("select * from missing"),
                      tds::Reply{tds::ServerError{208, 1, 16, QStringLiteral("Invalid object name 'missing'.")}});
    }

    void TearDown() override
    {
        QApplication::setPalette(savedPalette);
        StandInWindow::TearDown();
    }

    void run(const QString& statement)
    {
        press(statement);
        // Drops whatever the statement raised, so a test sees only what saving shows.
        prompts.clear();
    }

    // Presses "Save as HTML" with the given answer to the save dialog.
    void save(const std::optional<QString>& answer)
    {
        prompts.answerSaveFile(answer);
        window->Button5->click();
    }

    // Builds names inside the temporary folder, which is removed together with the fixture.
    QString path(const QString& name) const { return folder.filePath(name); }

    static std::string fileText(const QString& fileName)
    {
        QFile file(fileName);
        // EXPECT rather than ASSERT: an unreadable file reads as empty, so the later comparison
        // fails as well, after this message has named the file.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
        return file.readAll().toStdString();
    }

    // QDir::System also lists device files, FIFOs and sockets, so a file of such a kind left by a
    // save still counts.
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::System); }

    QTemporaryDir folder;
    QPalette savedPalette;
};

// Opens the document with htmlDocumentHead for the grid's name, then two nested grey tables; the
// inner table holds the rows.
const std::string head = htmlDocumentHead("DataGridRes") +
                         "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0><TR><TD>\r\n"
                         "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0>\r\n";

// Closes both tables, then the body and the document.
const std::string closing = "</TABLE>\r\n"
                            "</TD></TR></TABLE>\r\n"
                            "</BODY>\r\n"
                            "</HTML>\r\n";

// Expands to adjacent string literals, so both arguments must be literals. Numbers are
// right-aligned and every other cell left-aligned, with the #FFFFFF background and #000000 font
// that the palette in SetUp sets.
#define CELL(align, text)                                                                                          \
    "<TD NOWRAP ALIGN=\"" align "\" BGCOLOR=#FFFFFF><FONT STYLE=\"font-family: MS Sans Serif; font-size: 8pt; "   \
    "color: #000000\">" text "</FONT></TD>"

TEST_F(SaveAsHtmlTest, WritesTheWholeResultAsTheGridShowsIt)
{
    run(QStringLiteral("select * from mixed"));
    save(path(QStringLiteral("report")));

    EXPECT_TRUE(prompts.messageBoxes().empty());
    // The only prompt is the save dialog, whose filter text is HTML|HTML.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, ScriptedPrompts::Kind::SaveFile);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("HTML|HTML"));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("report.HTML")});
    // Each header cell is 200 wide and left-aligned, and its name is escaped like cell text: <, &,
    // " and > become &lt;, &amp;, &quot; and &gt;. Memo and blob fields that hold a value read
    // (MEMO) and (BLOB); null ones read (memo) and (blob). An empty string and a null plain field
    // both give &nbsp;.
    EXPECT_EQ(fileText(path(QStringLiteral("report.HTML"))),
              head +
                  "<TR VALIGN=\"TOP\" class=\"Header\" BGCOLOR=#D4D0C8>"
                  "<TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">\xD0\x9D\xD0\xBE\xD0\xBC\xD0\xB5\xD1\x80</TD>"
                  "<TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">\xD0\x98\xD0\xBC\xD1\x8F &lt;&amp;&quot;&gt;</TD>"
                  "<TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">\xD0\x97\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB0</TD>"
                  "<TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB8\xD0\xBD\xD0\xBA\xD0\xB0</TD>"
                  "<TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">\xD0\x93\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB4</TD>"
                  "</TR>\r\n"
                  "<TR>" CELL("RIGHT", "1")
                  CELL("LEFT", "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0 &amp; &lt;\xD0\x91\xD0\xBE\xD1\x80\xD0\xB8\xD1\x81&gt; &quot;\xD0\x92&quot;")
                  CELL("LEFT", "(MEMO)") CELL("LEFT", "(BLOB)") CELL("LEFT", "&nbsp;") "</TR>\r\n"
                  "<TR>" CELL("RIGHT", "2") CELL("LEFT", "&nbsp;") CELL("LEFT", "(memo)") CELL("LEFT", "(blob)")
                  CELL("LEFT", "\xD0\xA2\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8C") "</TR>\r\n" +
                  closing);
    // The grid still stands on the record it showed.
    EXPECT_EQ(window->ADOQuerySql.RecNo(), 2);
    // Saving leaves the grid shown as well as positioned.
    EXPECT_TRUE(window->DataGridRes->isVisible());
}

TEST_F(SaveAsHtmlTest, AResultWithoutRecordsGivesTheHeadTheHeaderRowAndTheClosingLines)
{
    run(QStringLiteral("select * from none"));
    save(path(QStringLiteral("empty")));

    // The header row comes from the column list alone, so it is written even with zero records.
    EXPECT_EQ(fileText(path(QStringLiteral("empty.HTML"))),
              head +
                  "<TR VALIGN=\"TOP\" class=\"Header\" BGCOLOR=#D4D0C8>"
                  "<TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">\xD0\x9D\xD0\xBE\xD0\xBC\xD0\xB5\xD1\x80</TD></TR>\r\n" +
                  closing);
}

// Whatever the chosen name ends in, ".HTML" is appended.
struct NameCase {
    // The name given as the save dialog's answer, inside the temporary folder.
    const char* chosen;
    // The only file expected in the folder afterwards.
    const char* written;
};

class SaveAsHtmlNameTest : public SaveAsHtmlTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SaveAsHtmlNameTest, AppendsTheExtensionAlways)
{
    run(QStringLiteral("select * from one"));
    save(path(QString::fromUtf8(GetParam().chosen)));
    EXPECT_EQ(filesInFolder(), QStringList{QString::fromUtf8(GetParam().written)});
    EXPECT_TRUE(prompts.messageBoxes().empty());
}

// An existing .html or .HTML ending is not recognised, so x.HTML becomes x.HTML.HTML; non-ASCII
// names keep their characters.
INSTANTIATE_TEST_SUITE_P(Names, SaveAsHtmlNameTest,
                         ::testing::Values(NameCase{"report", "report.HTML"}, NameCase{"report.html", "report.html.HTML"},
                                           NameCase{"x.HTML", "x.HTML.HTML"}, NameCase{"отчёт", "отчёт.HTML"}));

TEST_F(SaveAsHtmlTest, SavingTwiceToOneNameLeavesTheSecondExport)
{
    run(QStringLiteral("select * from mixed"));
    save(path(QStringLiteral("twice")));
    run(QStringLiteral("select * from one"));
    // The same name twice raises no overwrite question. The file holds only the shorter second
    // export, so it is truncated rather than written over in place.
    save(path(QStringLiteral("twice")));

    EXPECT_TRUE(prompts.messageBoxes().empty());
    EXPECT_EQ(fileText(path(QStringLiteral("twice.HTML"))),
              head +
                  "<TR VALIGN=\"TOP\" class=\"Header\" BGCOLOR=#D4D0C8><TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">n</TD></TR>\r\n"
                  "<TR>" CELL("RIGHT", "7") "</TR>\r\n" +
                  closing);
}

TEST_F(SaveAsHtmlTest, CancellingTheDialogWritesNothing)
{
    run(QStringLiteral("select * from one"));
    // nullopt answers the dialog as cancelled: the dialog is the only prompt, and no file appears.
    save(std::nullopt);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, ScriptedPrompts::Kind::SaveFile);
    EXPECT_TRUE(filesInFolder().isEmpty());
}

// Without an open result the button says so and asks for no file.
class SaveAsHtmlWithoutResultTest : public SaveAsHtmlTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveAsHtmlWithoutResultTest, ShowsTheMessageAndNothingElse)
{
    // An empty parameter means that no statement is run at all.
    if (*GetParam() != '\0')
        run(QString::fromUtf8(GetParam()));
    save(path(QStringLiteral("never")));

    // run cleared the error box from the rejected select. The one prompt counted is therefore the
    // NoResults box, shown without an icon and without asking for a file.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, ScriptedPrompts::Kind::MessageBox);
    EXPECT_EQ(prompts.shown()[0].text, NoResults);
    EXPECT_EQ(prompts.shown()[0].icon, app::MessageIcon::None);
    EXPECT_TRUE(filesInFolder().isEmpty());
}

// Three ways to have no open result: nothing run, a statement the server rejects with error 208,
// and a statement that returns no result set.
INSTANTIATE_TEST_SUITE_P(Situations, SaveAsHtmlWithoutResultTest,
                         ::testing::Values("", "select * from missing", "create table t (a int)"));

TEST_F(SaveAsHtmlTest, AFailingWriteShowsTheStreamErrorInTheErrorBox)
{
    run(QStringLiteral("select * from mixed"));
    // The chosen name with ".HTML" is a link to a device that takes no byte.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path(QStringLiteral("full.HTML"))));
    // Opening the link succeeds, but writes to /dev/full fail for lack of space, so the failure
    // happens while writing rather than while creating the file.
    save(path(QStringLiteral("full")));

    const auto boxes = prompts.messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Stream write error."));
    EXPECT_EQ(boxes[0].icon, app::MessageIcon::Stop);
    // The record position is put back even when writing fails.
    EXPECT_EQ(window->ADOQuerySql.RecNo(), 2);
}

TEST_F(SaveAsHtmlTest, AFileThatCannotBeCreatedShowsWhyInTheErrorBox)
{
    run(QStringLiteral("select * from one"));
    const QString missingFolder = path(QStringLiteral("missing/report"));
    // The folder named missing does not exist, so the file cannot be created.
    save(missingFolder);

    const auto boxes = prompts.messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box names the full path with .HTML appended, which shows which file could not be made.
    EXPECT_TRUE(boxes[0].text.contains(missingFolder + QStringLiteral(".HTML"))) << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[0].icon, app::MessageIcon::Stop);
    EXPECT_TRUE(filesInFolder().isEmpty());
}

} // namespace
