/*
 * Checks the read-only viewer TfrmNotes that a double click on a memo cell opens, and the grid's
 * copy action. TextViewerTest runs one-column results through the scripted server and reads the
 * viewer through the global frmNotes, which is null while no viewer exists. The tests cover which
 * column types open the viewer, RTF formatting, reuse of an open viewer, its window relations,
 * freeing on close and its menu. CellCopyTest fills one row of eight columns and copies each cell
 * through N11.
 */
#include "StandInWindow.h"
#include "support/QtPrinters.h"
#include "untNotes.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using tds::ColumnType;

// Lines of Cyrillic text, LF-separated, until the text holds at least `characters` characters.
QString longText(qsizetype characters)
{
    QString text;
    // The loop stops once the size reaches the target, so the text overshoots by at most one line;
    // each line is shorter than the extra 100.
    text.reserve(characters + 100);
    for (int line = 1; text.size() < characters; ++line)
        text += u"Строка %1: съешь же ещё этих мягких французских булок, да выпей чаю.\n"_s.arg(line);
    return text;
}

QByteArray fixture(const QString& name)
{
    // Reads a file from the fixtures folder set at build time. With EXPECT, a missing file fails
    // the test and yields empty bytes.
    QFile file(QStringLiteral(KORVEL_RTF_FIXTURES "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

class TextViewerTest : public StandInWindow {
protected:
    // One column of the given type, one row per value, run and shown in the grid.
    void runColumn(ColumnType type, std::vector<tds::Value> values)
    {
        std::vector<tds::Row> rows;
        for (tds::Value& value : values)
            rows.push_back({std::move(value)});
        // The statement text stays fixed and only the scripted reply changes, so each call
        // replaces the result the window shows.
        run(u"select note from notes"_s, tds::ResultSet{{{u"note"_s, type}}, std::move(rows)});
        ASSERT_TRUE(window->DataGridRes->isVisible());
    }

    // Empty when no viewer is open, so tests can compare text without dereferencing null.
    QString shownText() const { return frmNotes ? frmNotes->reRes->toPlainText() : QString(); }
};

struct MemoCase {
    const char* name;
    ColumnType type;
    QString value;
    QString shown;
};

void PrintTo(const MemoCase& c, std::ostream* out)
{
    *out << c.name;
}

class MemoOpensTest : public TextViewerTest, public ::testing::WithParamInterface<MemoCase> {};

TEST_P(MemoOpensTest, TheWholeTextOpensInTheViewer)
{
    const MemoCase& memo = GetParam();
    runColumn(memo.type, {memo.value});
    // No viewer exists until the double click creates one.
    ASSERT_EQ(frmNotes, nullptr);

    doubleClickCell(0, 0);

    ASSERT_NE(frmNotes, nullptr);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(frmNotes->isVisible());
    EXPECT_EQ(frmNotes->windowTitle(), u"Содержание"_s);
    EXPECT_TRUE(frmNotes->reRes->isReadOnly());
    EXPECT_FALSE(frmNotes->bbSave->isEnabled());
    const QString shown = shownText();
    // Sizes are compared first, then the texts with only 200 characters printed, so a
    // multi-megabyte mismatch gives a short message.
    EXPECT_EQ(shown.size(), memo.shown.size());
    EXPECT_TRUE(shown == memo.shown) << shown.left(200).toStdString();
    // Reading the content leaves the result where it was.
    EXPECT_EQ(window->ADOQuerySql.RecNo(), 1);
    EXPECT_TRUE(window->ADOQuerySql.Active());
}

// In a text value, CR LF, a lone CR and LF all show as LF. The other cases show the value
// unchanged, up to three million characters.
INSTANTIATE_TEST_SUITE_P(Cases, MemoOpensTest, ::testing::Values(
    MemoCase{"text", ColumnType::Text, u"Привет, мир\r\nвторая строка\rтретья\nчетвёртая"_s,
             u"Привет, мир\nвторая строка\nтретья\nчетвёртая"_s},
    MemoCase{"ntext", ColumnType::NText, u"Ωμέγα, Юникод и 中文\tс табуляцией"_s, u"Ωμέγα, Юникод и 中文\tс табуляцией"_s},
    MemoCase{"nvarchar_max", ColumnType::NVarCharMax, u"Заметка"_s, u"Заметка"_s},
    MemoCase{"empty", ColumnType::NText, u""_s, u""_s},
    MemoCase{"several_megabytes_of_text", ColumnType::Text, longText(3'000'000), longText(3'000'000)},
    MemoCase{"several_megabytes_of_ntext", ColumnType::NText, longText(3'000'000), longText(3'000'000)}));

TEST_F(TextViewerTest, AnRtfMemoIsShownFormatted)
{
    // Latin-1 turns each fixture byte into one character, so the RTF goes over exactly as stored
    // in the file.
    runColumn(ColumnType::Text, {QString::fromLatin1(fixture(u"memo.rtf"_s))});
    doubleClickCell(0, 0);
    ASSERT_NE(frmNotes, nullptr);
    EXPECT_EQ(shownText(), u"Заметка к заказу № 17\nСрочно: проверить склад\tитог\nСтрока один\nстрока два"_s);

    QTextDocument* document = frmNotes->reRes->document();
    // Finds the first occurrence of the text and reads the format of its last character, since
    // charFormat gives the format before the cursor, which sits at the selection end.
    const auto formatAt = [document](const QString& text) {
        QTextCursor at = document->find(text);
        EXPECT_FALSE(at.isNull()) << text.toStdString();
        at.setPosition(at.selectionEnd());
        return at.charFormat();
    };
    EXPECT_EQ(formatAt(u"заказу"_s).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(u"Заметка"_s).fontWeight(), QFont::Normal);
    EXPECT_TRUE(formatAt(u"Срочно"_s).fontItalic());
    EXPECT_EQ(formatAt(u"Срочно"_s).foreground().color(), QColor(0xc0, 0, 0));
    EXPECT_TRUE(formatAt(u"проверить"_s).fontUnderline());
    EXPECT_TRUE(formatAt(u"склад"_s).fontStrikeOut());
    EXPECT_DOUBLE_EQ(formatAt(u"итог"_s).fontPointSize(), 16);
}

TEST_F(TextViewerTest, ASecondDoubleClickRefillsTheOpenViewerInPlace)
{
    runColumn(ColumnType::NText, {u"первая заметка"_s, u"вторая заметка"_s});
    doubleClickCell(0, 0);
    ASSERT_NE(frmNotes, nullptr);
    EXPECT_EQ(shownText(), u"первая заметка"_s);

    // Kept in order to show below that the second click refills this same object rather than
    // making a new one.
    TfrmNotes* viewer = frmNotes;
    viewer->resize(400, 300);
    viewer->move(37, 53);
    const QRect placed = viewer->geometry();

    doubleClickCell(1, 0);
    EXPECT_EQ(frmNotes, viewer);
    EXPECT_EQ(shownText(), u"вторая заметка"_s);
    // The size and position set by hand survive the refill.
    EXPECT_EQ(viewer->geometry(), placed);
    EXPECT_TRUE(viewer->isVisible());

    // The text is a copy: moving to another record or running again changes nothing in it.
    doubleClickCell(0, 0);
    window->ADOQuerySql.Last();
    runColumn(ColumnType::NText, {u"другое"_s});
    EXPECT_EQ(shownText(), u"первая заметка"_s);
}

struct SilentCase {
    const char* name;
    tds::ResultSet result;
};

void PrintTo(const SilentCase& c, std::ostream* out)
{
    *out << c.name;
}

class CellsThatDoNotOpenTest : public TextViewerTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(CellsThatDoNotOpenTest, ADoubleClickDoesNothing)
{
    run(u"select note from notes"_s, GetParam().result);
    ASSERT_TRUE(window->DataGridRes->isVisible());
    // With no rows there is no cell, so the click goes to an empty spot of the viewport.
    if (window->DataGridRes->model()->rowCount() > 0)
        doubleClickCell(0, 0);
    else
        QTest::mouseDClick(window->DataGridRes->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(frmNotes, nullptr);
    EXPECT_TRUE(prompts.shown().empty());
}

// A null memo, a blob even when its bytes look like RTF, an int and a length-limited nvarchar
// never open the viewer, and neither does an empty result.
INSTANTIATE_TEST_SUITE_P(Cases, CellsThatDoNotOpenTest, ::testing::Values(
    SilentCase{"null_memo", tds::ResultSet{{{u"note"_s, ColumnType::NText}}, {{tds::Null{}}}}},
    SilentCase{"blob", tds::ResultSet{{{u"note"_s, ColumnType::Image}}, {{QByteArray("{\\rtf1 looks like text}")}}}},
    SilentCase{"int", tds::ResultSet{{{u"note"_s, ColumnType::Int}}, {{qint64(7)}}}},
    SilentCase{"nvarchar", tds::ResultSet{{{u"note"_s, ColumnType::NVarChar, 40}}, {{u"короткий текст"_s}}}},
    SilentCase{"no_rows", tds::ResultSet{{{u"note"_s, ColumnType::NText}}, {}}}));

TEST_F(TextViewerTest, TheViewerIsModelessAndTransientForTheMainWindow)
{
    runColumn(ColumnType::NText, {u"заметка"_s});
    doubleClickCell(0, 0);
    ASSERT_NE(frmNotes, nullptr);
    EXPECT_TRUE(frmNotes->isWindow());
    EXPECT_FALSE(frmNotes->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_NE(frmNotes->windowHandle(), nullptr);
    // The viewer is transient for the main window's native window and opens at 630 by 444.
    EXPECT_EQ(frmNotes->windowHandle()->transientParent(), window->windowHandle());
    EXPECT_EQ(frmNotes->size(), QSize(630, 444));

    // The main window stays usable meanwhile.
    runColumn(ColumnType::Int, {qint64(1)});
    EXPECT_TRUE(frmNotes->isVisible());
}

TEST_F(TextViewerTest, ClosingFreesTheViewerAndTheNextOpeningMakesANewOne)
{
    runColumn(ColumnType::NText, {u"заметка"_s});
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "Выход" : "close box");
        doubleClickCell(0, 0);
        ASSERT_NE(frmNotes, nullptr);
        // QPointer turns null once the object is deleted, which is how the test shows the viewer
        // was freed.
        QPointer<TfrmNotes> viewer = frmNotes;
        viewer->move(11, 12);

        if (byButton)
            viewer->bbClose->click();
        else
            viewer->close();
        // frmNotes is reset at close, before the deletion itself, which waits for the posted
        // DeferredDelete that freePostedDeletes delivers.
        EXPECT_EQ(frmNotes, nullptr);
        freePostedDeletes();
        EXPECT_TRUE(viewer.isNull());

        doubleClickCell(0, 0);
        ASSERT_NE(frmNotes, nullptr);
        // The new viewer does not keep the old one's position.
        EXPECT_NE(frmNotes->pos(), QPoint(11, 12));
        EXPECT_EQ(shownText(), u"заметка"_s);
        // Closed and freed, so the next pass starts with no viewer.
        frmNotes->close();
        freePostedDeletes();
    }
}

TEST_F(TextViewerTest, SelectAllThenCopyPutsTheWholeTextOnTheClipboard)
{
    runColumn(ColumnType::NText, {u"первая строка\nвторая строка"_s});
    doubleClickCell(0, 0);
    ASSERT_NE(frmNotes, nullptr);
    // A known clipboard text goes first, so a copy that did nothing would leave it in place.
    QGuiApplication::clipboard()->setText(u"прежнее"_s);

    // The viewer's right click opens its menu.
    rightClick(frmNotes->reRes);
    EXPECT_TRUE(frmNotes->pmRes->isVisible());
    // Hidden again so that no open popup remains for the steps below.
    frmNotes->pmRes->hide();
    ASSERT_EQ(frmNotes->pmRes->actions(), (QList<QAction*>{frmNotes->pmSelectAll, frmNotes->pmResCopy}));
    EXPECT_EQ(frmNotes->pmSelectAll->text(), u"Выделить все"_s);
    EXPECT_EQ(frmNotes->pmResCopy->text(), u"Копировать в буфер"_s);

    // Select all first, then copy, so the copy takes the whole text.
    frmNotes->pmSelectAll->trigger();
    frmNotes->pmResCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"первая строка\nвторая строка"_s);
}

// The focused cell's value, as "Копировать" in the grid's menu puts it on the clipboard.
constexpr char blobBytes[] = "blob \xD0\x91 data\0after";

class CellCopyTest : public StandInWindow {
protected:
    void SetUp() override
    {
        StandInWindow::SetUp();
        // One row of eight cells: a null memo, a 100000-character memo, a blob with a zero byte
        // inside, an int, a decimal of scale 2, a datetime, text with a zero character inside and
        // a null text. sizeof minus one drops only the literal's terminating zero and keeps the
        // inner one.
        run(u"select * from mixed"_s,
            tds::ResultSet{{{u"memo_null"_s, ColumnType::NText},
                            {u"memo"_s, ColumnType::NText},
                            {u"blob"_s, ColumnType::Image},
                            {u"int"_s, ColumnType::Int},
                            {u"decimal"_s, ColumnType::Decimal, 0, 18, 2},
                            {u"date"_s, ColumnType::DateTime},
                            {u"with_zero"_s, ColumnType::NVarChar, 40},
                            {u"text_null"_s, ColumnType::NVarChar, 40}},
                           {{tds::Null{}, longText(100'000), QByteArray(blobBytes, sizeof blobBytes - 1), qint64(-42),
                             u"12.50"_s, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), u"до\u0000после"_s, tds::Null{}}}});
        ASSERT_TRUE(window->DataGridRes->isVisible());
    }

    QString copyColumn(int column)
    {
        // The preset text means that a value copying as empty still visibly replaces it.
        QGuiApplication::clipboard()->setText(u"прежнее"_s);
        window->DataGridRes->SetFocusedColumnIndex(column);
        // Triggered directly instead of through the menu.
        window->N11->trigger();
        return QGuiApplication::clipboard()->text();
    }
};

TEST_F(CellCopyTest, EachValueGoesToTheClipboardAsText)
{
    // Null cells, memo or plain, give empty text, and the blob and the text stop at their zero
    // character. The decimal keeps its two places, and the datetime shows milliseconds.
    EXPECT_EQ(copyColumn(0), QString());
    const QString memo = copyColumn(1);
    EXPECT_EQ(memo.size(), longText(100'000).size());
    EXPECT_TRUE(memo == longText(100'000));
    EXPECT_EQ(copyColumn(2), u"blob Б data"_s);
    EXPECT_EQ(copyColumn(3), u"-42"_s);
    EXPECT_EQ(copyColumn(4), u"12.50"_s);
    EXPECT_EQ(copyColumn(5), u"2024-03-05 14:07:09.000"_s);
    EXPECT_EQ(copyColumn(6), u"до"_s);
    EXPECT_EQ(copyColumn(7), QString());
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(CellCopyTest, TheGridsRightClickOpensItsMenu)
{
    rightClick(window->DataGridRes);
    EXPECT_TRUE(window->pmCopy->isVisible());
    // Closed again so that no popup stays open for later tests.
    window->pmCopy->hide();
}

TEST(CellCopyWithoutResultTest, NothingIsCopiedWithoutAFocusedCell)
{
    // No server, no query and a window never shown, so no result is open and no cell has focus.
    app::ScriptedPrompts prompts;
    TfrmQA window;
    QGuiApplication::clipboard()->setText(u"прежнее"_s);
    window.N11->trigger();
    // The double-click handler is called directly, since there is no cell to click.
    window.DataGridResDblClick(&window);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"прежнее"_s);
    EXPECT_EQ(frmNotes, nullptr);
}

} // namespace
