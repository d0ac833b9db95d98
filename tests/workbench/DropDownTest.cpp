#include "StandInWindow.h"
#include "support/BrowseMode.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace {

using namespace Qt::StringLiterals;
using tds::ColumnType;

// The handler matches these with ==, so each must equal to the character what the window sends,
// final CR LF included.
const QString CurrentDatabaseQuery = u"select db_name() as CurDb\r\n"_s;
const QString DatabaseListQuery = u"SELECT [name] FROM master..sysdatabases\r\n"_s;
const QString TableListQuery = u"select TABLE_NAME from INFORMATION_SCHEMA.TABLES order by Table_Name asc\r\n"_s;

// Builds one NVarChar(128) column with a row per value. An empty list gives the column with no
// rows.
tds::Reply names(const QString& column, const QStringList& values)
{
    std::vector<tds::Row> rows;
    for (const QString& value : values)
        rows.push_back({value});
    return tds::Reply{tds::ResultSet{{{column, ColumnType::NVarChar, 128}}, rows}};
}

// A name as the test's title: its line breaks written \r and \n.
std::string printable(const QString& name)
{
    // Works on a copy because replace() changes the string it is called on. "a\r\nb" prints as
    // a\r\nb in visible characters.
    return QString(name).replace(u'\r', u"\\r"_s).replace(u'\n', u"\\n"_s).toStdString();
}

QStringList itemNames(const QMenu* menu)
{
    QStringList result;
    // The raw name lives in the item's data, apart from its caption.
    for (const QAction* item : menu->actions())
        result << item->data().toString();
    return result;
}

QStringList captions(const QMenu* menu)
{
    QStringList result;
    // Captions carry each & doubled, so Qt shows it as text and not as a shortcut marker.
    for (const QAction* item : menu->actions())
        result << item->text();
    return result;
}

QStringList checkedNames(const QMenu* menu)
{
    QStringList result;
    for (const QAction* item : menu->actions()) {
        // Also requires every unchecked item to be uncheckable, so only the item for the current
        // database is ever checkable.
        if (item->isChecked())
            result << item->data().toString();
        else
            EXPECT_FALSE(item->isCheckable()) << item->text().toStdString();
    }
    return result;
}

QAction* itemNamed(const QMenu* menu, const QString& name)
{
    for (QAction* item : menu->actions()) {
        if (item->data().toString() == name)
            return item;
    }
    // A missing name is recorded as a failure and gives nullptr.
    ADD_FAILURE() << "no item " << name.toStdString();
    return nullptr;
}

// A server whose databases and tables the tests choose; the statements about the current database answer
// for the connection's current database.
class DropDown : public StandInWindow {
protected:
    void SetUp() override
    {
        StandInWindow::SetUp();
        // These are the databases the server can switch to, apart from what the list statement
        // answers. Names missing here, such as "Нет", fail a use.
        server.setDatabases({u"master"_s, u"Склад"_s, u"a]b"_s, u"R&D"_s, u"x:y"_s, u"a\nb"_s, u"a\rb"_s, u"a\r\nb"_s});
        // The handler holds its own copy of the shared pointer, so the lists stay alive while the
        // server's threads read them.
        server.setHandler([lists = lists_](const tds::Batch& batch) -> std::optional<tds::Reply> {
            if (batch.text == DatabaseListQuery)
                return names(u"name"_s, lists->databases());
            if (batch.text == TableListQuery)
                return names(u"TABLE_NAME"_s, lists->tables());
            // Answers with the connection's current database, so after a use it names the
            // switched-to database.
            if (batch.text == CurrentDatabaseQuery)
                return names(u"CurDb"_s, {batch.database});
            if (batch.text == u"--Текущая база\r\nselect db_name() as DB_NAME\r\n"_s)
                return names(u"DB_NAME"_s, {batch.database});
            if (batch.text == u"--Размер базы\r\nexec sp_helpfile\r\n"_s)
                return names(u"name"_s, {batch.database + u"_data"_s, batch.database + u"_log"_s});
            // Every preview gets one Int row holding 7.
            if (batch.text.startsWith(u"select top 100 * from "_s))
                return tds::Reply{tds::ResultSet{{{u"id"_s, ColumnType::Int}}, {{qint64(7)}}}};
            // Anything else gets no answer from this handler.
            return std::nullopt;
        });
    }

    void listDatabases(const QStringList& listed) { lists_->setDatabases(listed); }
    void listTables(const QStringList& listed) { lists_->setTables(listed); }

    // Opens the menu as its tool button's arrow would, and leaves it open.
    void popUp(QMenu* menu) { menu->popup(window->mapToGlobal(QPoint(20, 20))); }

    // Row 0, column 0 of the grid, as text.
    QString firstCell() const { return window->DataGridRes->model()->index(0, 0).data().toString(); }

private:
    // What the server lists; read on its threads.
    class Lists {
    public:
        QStringList databases() const { return read(databases_); }
        QStringList tables() const { return read(tables_); }
        void setDatabases(const QStringList& names) { write(databases_, names); }
        void setTables(const QStringList& names) { write(tables_, names); }

    private:
        QStringList read(const QStringList& list) const
        {
            // Returns a copy taken under the lock, so a caller never reads while a setter writes.
            const std::lock_guard lock(mutex_);
            return list;
        }
        void write(QStringList& list, const QStringList& names)
        {
            const std::lock_guard lock(mutex_);
            list = names;
        }

        mutable std::mutex mutex_;
        QStringList databases_;
        QStringList tables_;
    };

    // Shared with the server's handler, which reads it from other threads.
    std::shared_ptr<Lists> lists_ = std::make_shared<Lists>();
};

struct DatabaseListCase {
    const char* title;
    // What the list statement returns, in order.
    QStringList listed;
    // The names expected checked after the fill.
    QStringList checked;
};

void PrintTo(const DatabaseListCase& c, std::ostream* out)
{
    *out << c.title;
}

class DatabaseList : public DropDown, public ::testing::WithParamInterface<DatabaseListCase> {};

TEST_P(DatabaseList, ListsTheServersDatabasesAndChecksTheCurrentOneByExactName)
{
    // Connecting first leaves only the opening's batches in the received list: the
    // current-database query, then the list query.
    connectNow();
    listDatabases(GetParam().listed);
    popUp(window->pmDB);

    EXPECT_TRUE(window->pmDB->isVisible());
    EXPECT_EQ(server.receivedTexts(), QStringList({CurrentDatabaseQuery, DatabaseListQuery}));
    EXPECT_EQ(itemNames(window->pmDB), GetParam().listed);
    QStringList shown = GetParam().listed;
    // Captions are the names with & doubled, for example "R&&D".
    shown.replaceInStrings(u"&"_s, u"&&"_s);
    EXPECT_EQ(captions(window->pmDB), shown);
    EXPECT_EQ(checkedNames(window->pmDB), GetParam().checked);
    EXPECT_TRUE(window->qrySqlDop.Active());
    EXPECT_TRUE(prompts.shown().empty());
    window->pmDB->hide();
}

// The third case shows the match is exact: "Master", "master " and " master" stay unchecked beside
// a current database named master.
INSTANTIATE_TEST_SUITE_P(
    Table, DatabaseList,
    ::testing::Values(DatabaseListCase{"with the current one", {u"a]b"_s, u"master"_s, u"R&D"_s, u"x:y"_s, u"Склад"_s}, {u"master"_s}},
                      DatabaseListCase{"without the current one", {u"Склад"_s, u"a]b"_s, u"R&D"_s, u"x:y"_s}, {}},
                      DatabaseListCase{"only names that differ in case or blanks", {u"Master"_s, u"master "_s, u" master"_s}, {}},
                      DatabaseListCase{"no databases", {}, {}}));

TEST_F(DropDown, EachOpeningRebuildsTheListAndFreesTheOldItems)
{
    listDatabases({u"master"_s, u"Склад"_s});
    popUp(window->pmDB);
    window->pmDB->hide();
    // QPointer turns null once the action it tracks is deleted.
    const QPointer<QAction> earlier = window->pmDB->actions().value(0);
    ASSERT_FALSE(earlier.isNull());

    popUp(window->pmDB);
    window->pmDB->hide();
    EXPECT_EQ(itemNames(window->pmDB), QStringList({u"master"_s, u"Склад"_s}));
    // The second opening takes the old item out of the menu at once.
    EXPECT_FALSE(window->pmDB->actions().contains(earlier.data()));
    freePostedDeletes();
    // The old item is freed only after the deferred deletes run, and the pointer turns null then.
    EXPECT_TRUE(earlier.isNull());
}

TEST_F(DropDown, TheArrowOfTheDatabaseButtonOpensTheFilledList)
{
    listDatabases({u"master"_s, u"Склад"_s});
    bool shown = false;
    QStringList listed;
    // Queued before the click. It can only run inside the loop the opened menu starts, so it reads
    // the menu while it is up and hides it, which lets the click return.
    QTimer::singleShot(0, window->pmDB, [&] {
        shown = window->pmDB->isVisible() && window->pmDB->windowHandle()->isVisible();
        listed = itemNames(window->pmDB);
        window->pmDB->hide();
    });
    // Clicking 4 pixels from the right edge hits the button's arrow rather than its face.
    QTest::mouseClick(window->tbDB, Qt::LeftButton, {}, QPoint(window->tbDB->width() - 4, window->tbDB->height() / 2));
    EXPECT_TRUE(shown);
    EXPECT_EQ(listed, QStringList({u"master"_s, u"Склад"_s}));

    server.clearReceivedBatches();
    window->tbDB->click();
    // The face of the button sends nothing.
    EXPECT_TRUE(server.receivedTexts().isEmpty()) << "the button's face does nothing";
    EXPECT_TRUE(prompts.shown().empty());
}

struct SwitchCase {
    QString name;
    // The use statement the switch must send.
    QString sent;
};

void PrintTo(const SwitchCase& c, std::ostream* out)
{
    *out << printable(c.name);
}

class DatabaseSwitch : public DropDown, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(DatabaseSwitch, MakesTheChosenDatabaseCurrentForEveryLaterStatement)
{
    // Opening and hiding the menu fills it with these names. Clearing the batches afterwards
    // leaves only what the choice sends.
    listDatabases({u"master"_s, u"Склад"_s, u"a]b"_s, u"R&D"_s, u"x:y"_s, u"a\nb"_s, u"a\rb"_s, u"a\r\nb"_s});
    popUp(window->pmDB);
    window->pmDB->hide();
    window->reQuery->setPlainText(u"kept"_s);
    server.clearReceivedBatches();

    itemNamed(window->pmDB, GetParam().name)->trigger();
    // A line break in the name is sent as it stands: "a\nb" stays LF and is not turned into CR LF.
    EXPECT_EQ(server.receivedTexts(), QStringList({GetParam().sent}));
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    // Success shows one box, with no icon, naming the database, and the editor text is left as it
    // was.
    EXPECT_EQ(prompts.messageBoxes()[0].text, u"Перешли к базе: "_s + GetParam().name);
    EXPECT_EQ(prompts.messageBoxes()[0].icon, app::MessageIcon::None);
    EXPECT_EQ(window->reQuery->toPlainText(), u"kept"_s);

    // Later statements run in the chosen database: N10 returns its name, tbSize's first file is
    // name_data, and the last batch carries it as its database.
    window->N10->trigger();
    EXPECT_EQ(firstCell(), GetParam().name);
    window->tbSize->click();
    EXPECT_EQ(firstCell(), GetParam().name + u"_data"_s);
    EXPECT_EQ(server.receivedBatches().back().database, GetParam().name);

    popUp(window->pmDB);
    window->pmDB->hide();
    // The next opening checks the chosen database instead of master.
    EXPECT_EQ(checkedNames(window->pmDB), QStringList({GetParam().name}));
}

INSTANTIATE_TEST_SUITE_P(Table, DatabaseSwitch,
                         ::testing::Values(SwitchCase{u"Склад"_s, u"use [Склад]\r\n"_s},
                                           SwitchCase{u"a]b"_s, u"use [a]]b]\r\n"_s},
                                           SwitchCase{u"R&D"_s, u"use [R&D]\r\n"_s},
                                           SwitchCase{u"x:y"_s, u"use [x:y]\r\n"_s},
                                           SwitchCase{u"a\nb"_s, u"use [a\nb]\r\n"_s},
                                           SwitchCase{u"a\rb"_s, u"use [a\rb]\r\n"_s},
                                           SwitchCase{u"a\r\nb"_s, u"use [a\r\nb]\r\n"_s}));

TEST_F(DropDown, ATypedStatementKeepsItsLineHandlingInsideANameToo)
{
    connectNow();
    // A typed statement's LF becomes CR LF even inside a bracketed name, unlike a name sent by the
    // switch.
    press(u"use [a\nb]"_s);
    EXPECT_EQ(server.receivedTexts(), browsing(u"use [a\r\nb]\r\n"_s));
}

TEST_F(DropDown, AFailedSwitchSaysNothingAndKeepsTheCurrentDatabase)
{
    listDatabases({u"master"_s, u"Нет"_s});
    popUp(window->pmDB);
    window->pmDB->hide();
    server.clearReceivedBatches();

    // "Нет" is listed but the server has no such database, so the use fails.
    itemNamed(window->pmDB, u"Нет"_s)->trigger();
    EXPECT_EQ(server.receivedTexts(), QStringList({u"use [Нет]\r\n"_s}));
    EXPECT_TRUE(prompts.shown().empty());

    window->N10->trigger();
    // The failure shows nothing, and later statements still run in master.
    EXPECT_EQ(firstCell(), u"master"_s);
}

// Declared early so FailedFillCase can hold a function that takes the fixture.
class FailedFill;

// What connecting without a connection string gives: the driver manager finds no driver to ask.
const QString NoConnectionString = u"Data source name not found and no default driver specified."_s;

struct FailedFillCase {
    const char* title;
    // Sets up the failure before the click.
    std::function<void(FailedFill&)> arrange;
    // The tool button whose arrow opens the menu.
    QToolButton* TfrmQA::*button;
    QMenu* TfrmQA::*menu;
    // The text the Stop box must show.
    QString error;
};

void PrintTo(const FailedFillCase& c, std::ostream* out)
{
    *out << c.title;
}

class FailedFill : public DropDown, public ::testing::WithParamInterface<FailedFillCase> {
public:
    static void forgetStoredString(FailedFill&)
    {
        // Clears both the stored string and the global, so the fill connects with no connection
        // string at all.
        storeConnectionString(QString());
        ConnStr.clear();
    }

    static void refuseLists(FailedFill& test)
    {
        // The rule reads the shared flag on each batch, so setting it false later lifts the
        // refusal without removing the rule. Only the two list statements are refused.
        const auto refusing = test.refusing;
        refusing->store(true);
        const auto isList = [refusing](const tds::Batch& batch) {
            return refusing->load() && (batch.text == DatabaseListQuery || batch.text == TableListQuery);
        };
        test.server.answerWhen(isList, tds::Reply{tds::ServerError{229, 5, 14, u"The SELECT permission was denied."_s}});
    }

protected:
    // Read on the server's threads.
    std::shared_ptr<std::atomic<bool>> refusing = std::make_shared<std::atomic<bool>>(false);
};

TEST_P(FailedFill, ShowsTheErrorBoxAndNoMenu)
{
    GetParam().arrange(*this);
    QToolButton* button = window.get()->*GetParam().button;
    QMenu* menu = window.get()->*GetParam().menu;
    // Creates the native window, so windowHandle() exists before visibleChanged is connected.
    menu->winId();
    bool everOnScreen = false;
    // Records any moment the menu reached the screen, however brief.
    QObject::connect(menu->windowHandle(), &QWindow::visibleChanged, menu, [&](bool visible) { everOnScreen |= visible; });
    bool runEndedByItself = true;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the click never returns, the timer fires after 10 s, notes this, and hides the menu.
    QObject::connect(&watchdog, &QTimer::timeout, menu, [&] {
        runEndedByItself = false;
        menu->hide();
    });
    watchdog.start(10000);

    // The arrow part of the button, as in the open-list case.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
    EXPECT_TRUE(runEndedByItself);
    EXPECT_FALSE(everOnScreen);
    EXPECT_FALSE(menu->isVisible());
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].icon, app::MessageIcon::Stop);
    EXPECT_EQ(prompts.messageBoxes()[0].text, GetParam().error);

    // Once the list can be built the menu opens again, drawn on the screen as usual.
    refusing->store(false);
    storeConnectionString(u"Provider=SQLOLEDB.1;Password=secret;User ID=sa;Initial Catalog=master;Data Source=127.0.0.1,%1"_s.arg(server.port()));
    listDatabases({u"master"_s});
    listTables({u"t"_s});
    // Closing the connection makes the next opening connect again from the newly stored string.
    window->ADOConnection.Close();
    server.clearReceivedBatches();
    popUp(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(everOnScreen);
    menu->hide();
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedFill,
    ::testing::Values(FailedFillCase{"database list, nothing stored", &FailedFill::forgetStoredString, &TfrmQA::tbDB,
                                     &TfrmQA::pmDB, NoConnectionString},
                      FailedFillCase{"table list, nothing stored", &FailedFill::forgetStoredString, &TfrmQA::tbSize,
                                     &TfrmQA::pmSize, NoConnectionString},
                      FailedFillCase{"database list refused", &FailedFill::refuseLists, &TfrmQA::tbDB, &TfrmQA::pmDB,
                                     u"The SELECT permission was denied."_s},
                      FailedFillCase{"table list refused", &FailedFill::refuseLists, &TfrmQA::tbSize, &TfrmQA::pmSize,
                                     u"The SELECT permission was denied."_s}));

TEST_F(DropDown, TheTableListShowsTheCurrentDatabasesTablesBesideTheFixedItems)
{
    connectNow();
    listTables({u"R&D"_s, u"a]b"_s, u"x:y"_s, u"Товары"_s});
    popUp(window->pmSize);
    EXPECT_TRUE(window->pmSize->isVisible());
    // Opening pmSize sends only the table list statement, without the current-database query that
    // pmDB sends.
    EXPECT_EQ(server.receivedTexts(), QStringList({TableListQuery}));
    EXPECT_EQ(itemNames(window->pmSizeList), QStringList({u"R&D"_s, u"a]b"_s, u"x:y"_s, u"Товары"_s}));
    EXPECT_EQ(captions(window->pmSizeList), QStringList({u"R&&D"_s, u"a]b"_s, u"x:y"_s, u"Товары"_s}));
    // The fixed items keep their place around the table submenu: N10, the submenu, Collation1,
    // mmSizeD.
    EXPECT_EQ(window->pmSize->actions(),
              QList<QAction*>({window->N10, window->pmSizeList->menuAction(), window->Collation1, window->mmSizeD}));
    EXPECT_TRUE(window->qrySqlDop.Active());
    window->pmSize->hide();

    // An empty table list still opens pmSize, and N10 still runs in master afterwards.
    listTables({});
    popUp(window->pmSize);
    EXPECT_TRUE(window->pmSize->isVisible());
    EXPECT_TRUE(window->pmSizeList->actions().isEmpty());
    window->pmSize->hide();
    window->N10->trigger();
    EXPECT_EQ(firstCell(), u"master"_s);
    EXPECT_TRUE(prompts.shown().empty());
}

// Each opening rebuilds the list; an empty list leaves the item without a submenu, whatever came before.
TEST_F(DropDown, TheTableItemHasASubmenuOnlyWhileThereAreTables)
{
    connectNow();
    QAction* tableItem = window->pmSizeList->menuAction();
    // Makes the table item active and presses a key on pmSize. Processing events lets any submenu
    // open or the menu close.
    const auto chooseTableItem = [&](Qt::Key key) {
        window->pmSize->setActiveAction(tableItem);
        QTest::keyClick(window->pmSize, key);
        QCoreApplication::processEvents();
    };

    // Empty and filled openings alternate, so each kind follows the other.
    const QList<QStringList> openings{{}, {u"t"_s}, {}, {u"t"_s, u"u"_s}, {}};
    for (qsizetype opening = 0; opening < openings.size(); ++opening) {
        const QStringList& tables = openings[opening];
        // Labels any failure with the index of the opening.
        SCOPED_TRACE(opening);
        listTables(tables);
        popUp(window->pmSize);
        chooseTableItem(Qt::Key_Right);
        EXPECT_EQ(itemNames(window->pmSizeList), tables);
        if (tables.isEmpty()) {
            // No submenu: no arrow, nothing opens, and choosing the item closes the menu and runs nothing.
            EXPECT_EQ(tableItem->menu(), nullptr);
            EXPECT_FALSE(window->pmSizeList->isVisible());
            EXPECT_TRUE(window->pmSize->isVisible());
            server.clearReceivedBatches();
            chooseTableItem(Qt::Key_Return);
            EXPECT_FALSE(window->pmSize->isVisible());
            EXPECT_TRUE(server.receivedTexts().isEmpty());
        } else {
            // With tables, pmSizeList is the item's submenu, and Right puts it on screen.
            EXPECT_EQ(tableItem->menu(), window->pmSizeList);
            EXPECT_TRUE(window->pmSizeList->isVisible());
            EXPECT_TRUE(window->pmSizeList->windowHandle() && window->pmSizeList->windowHandle()->isVisible());
            window->pmSize->hide();
        }
    }
    EXPECT_TRUE(prompts.shown().empty());
}

struct PreviewCase {
    QString table;
    // What the editor shows.
    QString editor;
    // What the server receives.
    QString sent;
};

void PrintTo(const PreviewCase& c, std::ostream* out)
{
    *out << printable(c.table);
}

class TablePreview : public DropDown, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(TablePreview, PutsTheFirstHundredRowsStatementIntoTheEditorAndRunsIt)
{
    listTables({u"R&D"_s, u"a]b"_s, u"x:y"_s, u"Товары"_s, u"a\nb"_s, u"a\rb"_s});
    popUp(window->pmSize);
    window->pmSize->hide();
    server.clearReceivedBatches();

    itemNamed(window->pmSizeList, GetParam().table)->trigger();
    // The editor shows the built statement, with each colon doubled, so "x:y" appears as [x::y]
    // and is sent as [x:y].
    EXPECT_EQ(window->reQuery->toPlainText(), GetParam().editor);
    // What is sent comes from the built statement, not from the editor's text. A CR in a name
    // shows as LF in the editor but reaches the server as CR.
    EXPECT_EQ(server.receivedTexts(), browsing(GetParam().sent));
    EXPECT_TRUE(window->DataGridRes->isVisible());
    EXPECT_EQ(firstCell(), u"7"_s);
    EXPECT_TRUE(prompts.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TablePreview,
    ::testing::Values(PreviewCase{u"Товары"_s, u"select top 100 * from [Товары]"_s, u"select top 100 * from [Товары]\r\n"_s},
                      PreviewCase{u"a]b"_s, u"select top 100 * from [a]]b]"_s, u"select top 100 * from [a]]b]\r\n"_s},
                      PreviewCase{u"R&D"_s, u"select top 100 * from [R&D]"_s, u"select top 100 * from [R&D]\r\n"_s},
                      PreviewCase{u"x:y"_s, u"select top 100 * from [x::y]"_s, u"select top 100 * from [x:y]\r\n"_s},
                      PreviewCase{u"a\nb"_s, u"select top 100 * from [a\nb]"_s, u"select top 100 * from [a\nb]\r\n"_s},
                      PreviewCase{u"a\rb"_s, u"select top 100 * from [a\nb]"_s, u"select top 100 * from [a\rb]\r\n"_s}));

} // namespace
