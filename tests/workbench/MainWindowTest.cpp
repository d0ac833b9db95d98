/*
 * Checks the main window and the password dialog as start-up creates them. The tests cover first
 * texts and visibility, designed geometry, tab order, how the layout answers resizing, the exit
 * button, the drop-down tool buttons, menu captions and tool-button properties. The fixture clears
 * the global connection string and builds the window and the global password dialog, then deletes
 * both in TearDown. showAndActivate has to run before any check that depends on focus or on
 * laid-out sizes.
 */
#include "Unit1.h"
#include "untPwd.h"
#include "app/ScriptedPrompts.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The windows as the program's start-up makes them: the main window, then the hidden password dialog.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ConnStr is global, so it is cleared to keep one test from inheriting another's
        // connection string.
        ConnStr.clear();
        window = std::make_unique<TfrmQA>();
        // frmPwd is a global raw pointer. The fixture owns it and deletes it in TearDown before
        // the window is released.
        frmPwd = new TfrmPwd;
    }

    void TearDown() override
    {
        delete frmPwd;
        window.reset();
    }

    void showAndActivate()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        // Focus and geometry checks are only meaningful once the window is actually active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    app::ScriptedPrompts prompts;
    std::unique_ptr<TfrmQA> window;
};

TEST_F(MainWindowTest, FirstDisplayState)
{
    showAndActivate();
    // The global frmQA pointer is expected to refer to the window just constructed.
    EXPECT_EQ(frmQA, window.get());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Korvel QA"));
    EXPECT_EQ(window->reQuery->toPlainText(), QStringLiteral("--тут писать запросы"));
    EXPECT_TRUE(window->MemoRes->isVisible());
    EXPECT_TRUE(window->MemoRes->isReadOnly());
    EXPECT_TRUE(window->MemoRes->toPlainText().isEmpty());
    EXPECT_FALSE(window->DataGridRes->isVisible());
    EXPECT_TRUE(window->statusPanel()->text().isEmpty());
    EXPECT_TRUE(ConnStr.isEmpty());
    ASSERT_NE(frmPwd, nullptr);
    EXPECT_FALSE(frmPwd->isVisible());
    EXPECT_EQ(frmPwd->windowTitle(), QStringLiteral("Изменить пароль"));
    EXPECT_EQ(frmPwd->edUser->text(), QStringLiteral("sa"));
    EXPECT_EQ(frmPwd->edPwd->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(MainWindowTest, DesignedSizesAndHiddenButtons)
{
    showAndActivate();
    EXPECT_EQ(window->size(), QSize(685, 560));
    EXPECT_EQ(window->reQuery->height(), 265);
    EXPECT_EQ(window->Panel1->height(), 37);
    EXPECT_EQ(window->ToolBar1->height(), 26);
    EXPECT_EQ(window->Splitter1->height(), 3);
    EXPECT_FALSE(window->Button3->isVisible());
    EXPECT_FALSE(window->Button6->isVisible());
    EXPECT_EQ(window->Button1->geometry(), QRect(445, 8, 121, 25));
    EXPECT_EQ(window->Button4->geometry(), QRect(581, 8, 75, 25));
    EXPECT_EQ(window->bQuery->geometry(), QRect(16, 8, 89, 25));
    EXPECT_EQ(window->Button5->geometry(), QRect(120, 8, 89, 25));
}

TEST_F(MainWindowTest, FirstFocusAndTabOrderSkipHiddenButtons)
{
    showAndActivate();
    EXPECT_EQ(QApplication::focusWidget(), window->Button1);

    // The hidden Button3 and Button6 must be skipped. The cycle ends back on Button1, where focus
    // started.
    const std::vector<QWidget*> expected = {window->bQuery, window->Button4, window->Button5, window->reQuery,
                                            window->MemoRes, window->Button1};
    for (QWidget* next : expected) {
        QWidget* current = QApplication::focusWidget();
        ASSERT_NE(current, nullptr);
        QTest::keyClick(current, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << "after " << current->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, ResizeKeepsRightButtonsAtTheEdgeAndTheEditorHeight)
{
    showAndActivate();
    // The gaps are measured from the panel's right edge, so right-anchored buttons must keep the
    // same gaps at every size.
    const int button1Gap = window->Panel1->width() - window->Button1->geometry().right();
    const int button4Gap = window->Panel1->width() - window->Button4->geometry().right();
    const int bQueryLeft = window->bQuery->x();
    const int resultHeight = window->MemoRes->height();

    for (const QSize size : {QSize(900, 700), QSize(600, 450), QSize(1200, 500)}) {
        window->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(window->Panel1->width() - window->Button1->geometry().right(), button1Gap);
        EXPECT_EQ(window->Panel1->width() - window->Button4->geometry().right(), button4Gap);
        EXPECT_EQ(window->Button1->width(), 121);
        EXPECT_EQ(window->bQuery->x(), bQueryLeft);
        EXPECT_EQ(window->reQuery->height(), 265);
        // Only the result pane absorbs a change in window height. At 700, for example, it is 140
        // taller than at the designed 560, and at 450 it is 110 shorter.
        EXPECT_EQ(window->MemoRes->height(), resultHeight + size.height() - 560);
    }
}

struct ShrinkCase {
    const char* name;
    int editorHeight;
    QSize windowSize;
    bool gridShown; // the grid in the result area, else the message pane
    // Expected height of whichever result widget is shown.
    int resultHeight;
};

void PrintTo(const ShrinkCase& c, std::ostream* out)
{
    *out << c.name;
}

class MainWindowShrinkTest : public MainWindowTest, public ::testing::WithParamInterface<ShrinkCase> {};

// The tool bar, the editor and the splitter stand at the top, the button panel and the status bar at the
// bottom; the result area takes what is left, down to nothing.
TEST_P(MainWindowShrinkTest, TheEditorKeepsItsHeightAndTheResultAreaTakesTheChange)
{
    const ShrinkCase& c = GetParam();
    showAndActivate();
    // The fixed height stands in for an editor height that was stored earlier or set at design
    // time.
    window->reQuery->setFixedHeight(c.editorHeight);
    window->DataGridRes->setVisible(c.gridShown);
    window->MemoRes->setVisible(!c.gridShown);
    window->resize(c.windowSize);
    QApplication::processEvents();

    const int height = c.windowSize.height();
    QWidget* result = c.gridShown ? static_cast<QWidget*>(window->DataGridRes) : window->MemoRes;
    // The editor sits directly under the 26-pixel tool bar and spans the full window width.
    EXPECT_EQ(window->reQuery->geometry(), QRect(0, 26, c.windowSize.width(), c.editorHeight));
    // The result height is the window height minus 85 minus the editor height, floored at 0. For
    // 320x240 with a 143-pixel editor: 26+143+3 puts the result at 172, and the 37-pixel panel
    // ending at 220 begins at 184, which leaves 12.
    EXPECT_EQ(result->height(), c.resultHeight);
    EXPECT_EQ(window->StatusBar1->geometry().bottom(), height - 1);
    // The status bar takes the bottom 19 rows, and the panel ends just above it.
    EXPECT_EQ(window->Panel1->geometry().bottom(), height - 20);
    // Positions are checked only when the result has room. Once it shrinks to nothing, only its
    // height is asserted.
    if (c.resultHeight > 0) {
        EXPECT_EQ(window->Splitter1->y(), 26 + c.editorHeight);
        EXPECT_EQ(result->y(), 26 + c.editorHeight + 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MainWindowShrinkTest,
    ::testing::Values(ShrinkCase{"StoredEditorAt320x240", 143, {320, 240}, false, 12},
                      ShrinkCase{"StoredEditorAt320x240WithTheGrid", 143, {320, 240}, true, 12},
                      ShrinkCase{"DesignedEditorAt320x400", 265, {320, 400}, false, 50},
                      ShrinkCase{"DesignedEditorWithTheGrid", 265, {500, 380}, true, 30},
                      ShrinkCase{"NothingLeftForTheResult", 265, {685, 350}, false, 0},
                      ShrinkCase{"WindowShorterThanTheEditor", 265, {320, 240}, true, 0}),
    [](const ::testing::TestParamInfo<ShrinkCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(MainWindowTest, ExitButtonEndsTheProgramEvenWithThePasswordDialogOpen)
{
    showAndActivate();
    frmPwd->show();
    // The click is queued, so it runs inside the event loop that exec starts below.
    QTimer::singleShot(0, window->Button4, [this] { window->Button4->click(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool timedOut = false;
    // After 10 seconds the watchdog ends the loop with code 1. Exit code 0 and no timeout mean the
    // button itself ended the program while the dialog was open.
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        QApplication::exit(1);
    });
    watchdog.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, DropDownButtonsOpenTheirMenusAndTheDatabaseFaceDoesNothing)
{
    showAndActivate();
    EXPECT_EQ(window->tbName->menu(), window->PopupMenu1);
    EXPECT_EQ(window->tbSize->menu(), window->pmSize);
    EXPECT_EQ(window->tbDB->menu(), window->pmDB);
    for (QToolButton* button : {window->tbName, window->tbSize, window->tbDB})
        EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);

    // With MenuButtonPopup, clicking the button's face does not open the menu. For the database
    // button it must also show nothing and write nothing.
    window->tbDB->click();
    QApplication::processEvents();
    EXPECT_FALSE(window->pmDB->isVisible());
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(window->MemoRes->toPlainText().isEmpty());
    EXPECT_TRUE(window->statusPanel()->text().isEmpty());
}

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrder)
{
    auto captions = [](QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        return texts;
    };
    EXPECT_EQ(captions(window->PopupMenu1),
              QStringList({QStringLiteral("Сервер"), QStringLiteral("Collate-сервера"), QStringLiteral("Редакция сервера"),
                           QStringLiteral("Тип безопасности"), QStringLiteral("Режим (одно-много пользовательский)"),
                           QStringLiteral("Имя компьютера"), QStringLiteral("Процесс сервера"),
                           QStringLiteral("Цифровая версия сервера"), QStringLiteral("Подробности ОС"),
                           QStringLiteral("Изменить пароль сервера")}));
    EXPECT_EQ(captions(window->pmSize),
              QStringList({QStringLiteral("Текущая база"), QStringLiteral("Список таблиц базы"),
                           QStringLiteral("Collation текущей базы"), QStringLiteral("Размер текущей базы")}));
    // The database menu starts empty. Its items come from the server when it is opened.
    EXPECT_TRUE(window->pmDB->actions().isEmpty());
    EXPECT_EQ(captions(window->pmCopy), QStringList({QStringLiteral("Копировать")}));
    EXPECT_EQ(captions(window->pmCopyPaste),
              QStringList({QStringLiteral("Копировать"), QStringLiteral("Вставить"), QStringLiteral("Выделить всё"),
                           QStringLiteral("Вырезать")}));
}

TEST_F(MainWindowTest, ToolButtonsTakeNoFocusAndCarryTheirTooltips)
{
    EXPECT_EQ(window->tbName->toolTip(), QStringLiteral("Текущая база"));
    EXPECT_EQ(window->tbSize->toolTip(), QStringLiteral("размер базы"));
    EXPECT_EQ(window->tbFontDialogRichEdit->toolTip(), QStringLiteral("Font"));
    // These tool buttons must never take keyboard focus, and each must have an icon.
    for (QToolButton* button : {window->tbOpenFile, window->tbName, window->tbSize, window->tbDB,
                                window->tbFontDialogRichEdit, window->ToolButton1}) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
    }
    for (QToolButton* button : {window->tbOpenFile, window->tbDB, window->ToolButton1})
        EXPECT_TRUE(button->toolTip().isEmpty());
}

} // namespace
