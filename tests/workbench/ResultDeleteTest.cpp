/*
 * Checks Ctrl+Delete on the result grid of TfrmQA against a real SQLite database reached through
 * ODBC. SetUp stores a connection string that points at shop.db in the fresh config folder, then
 * builds and shows the window. It then creates and fills goods and prices through RunQueryText.
 * showResult runs a statement through the Запрос button and clears the recorded prompts, so each
 * test counts only the boxes its own keypress raises. namesLeft runs a select again, so it reports
 * what the database holds rather than what the grid kept.
 */
#include "Unit1.h"
#include "app/ScriptedPrompts.h"
#include "data/OdbcEnvironment.h"
#include "support/FreshConfigFolder.h"
#include "settings/Registry.h"
#include "support/QtPrinters.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Ctrl+Delete on the main window's result grid, on a real database through the SQLite ODBC driver. The
// same through FreeTDS against the SQL Server stand-in is in QueryPathTest.
class ResultDeleteTest : public FreshConfigFolder {
protected:
    void SetUp() override
    {
        FreshConfigFolder::SetUp();
        settings::TRegistry registry;
        registry.OpenKey(QStringLiteral("\\SOFTWARE\\Ostrand\\"), true);
        // The database file lives in the folder FreshConfigFolder provides, so each test starts
        // from the same three goods and two fresh tables.
        registry.WriteString(QStringLiteral("A"),
                             QStringLiteral("Provider=MSDASQL.1;Extended Properties=\"Driver=SQLite3;Database=%1/shop.db\"")
                                 .arg(configFolder()));
        ConnStr.clear();
        window = std::make_unique<TfrmQA>();
        window->show();
        for (const char* statement : {"create table goods(id integer primary key, name varchar(20))",
                                      "insert into goods values (1, 'Чай'), (2, 'Кофе'), (3, 'Сахар')",
                                      "create table prices(id integer, price double)",
                                      "insert into prices values (1, 10), (2, 20), (3, 30)"}) {
            window->RunQueryText(QString::fromUtf8(statement));
        }
        // The setup statements may have raised prompts; clearing them keeps those prompts out of
        // every test's counts.
        prompts.clear();
    }

    void showResult(const QString& statement)
    {
        window->reQuery->setPlainText(statement);
        window->bQuery->click();
        ASSERT_TRUE(window->DataGridRes->isVisible()) << window->MemoRes->toPlainText().toStdString();
        prompts.clear();
    }

    void pressCtrlDelete() { QTest::keyClick(window->DataGridRes, Qt::Key_Delete, Qt::ControlModifier); }

    QStringList namesLeft()
    {
        showResult(QStringLiteral("select name from goods order by id"));
        QStringList names;
        for (int row = 0; row < window->DataGridRes->model()->rowCount(); ++row)
            names << window->DataGridRes->model()->index(row, 0).data().toString();
        return names;
    }

    data::OdbcEnvironment odbc;
    app::ScriptedPrompts prompts;
    std::unique_ptr<TfrmQA> window;
};

TEST_F(ResultDeleteTest, DeletesTheFocusedRecordOfAKeyedTableAfterConfirmation)
{
    showResult(QStringLiteral("select id, name from goods order by id"));
    // Three rows come back and the focus stands on the last one, index 2, so the record deleted
    // below is id 3 and the names left are the first two.
    ASSERT_EQ(window->DataGridRes->FocusedRowIndex(), 2);

    prompts.answerMessageBox(false);
    pressCtrlDelete();
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].caption, QStringLiteral("Confirm"));
    EXPECT_EQ(prompts.messageBoxes()[0].text, QStringLiteral("Delete record?"));
    EXPECT_EQ(window->ADOQuerySql.RecordCount(), 3);

    // Prompts are not cleared between the two presses; this scripted answer goes to the box that
    // the second press raises.
    prompts.answerMessageBox(true);
    pressCtrlDelete();
    EXPECT_EQ(window->ADOQuerySql.RecordCount(), 2);
    EXPECT_EQ(namesLeft(), QStringList({QStringLiteral("Чай"), QStringLiteral("Кофе")}));
}

TEST_F(ResultDeleteTest, RefusesARecordOfAJoinAndChangesNothing)
{
    showResult(QStringLiteral("select goods.id, name, price from goods join prices on prices.id = goods.id"));
    pressCtrlDelete();
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].icon, app::MessageIcon::Stop);
    EXPECT_EQ(prompts.messageBoxes()[0].text,
              QStringLiteral("The record cannot be deleted: its columns come from more than one table."));
    EXPECT_EQ(window->ADOQuerySql.RecordCount(), 3);
    // namesLeft queries goods again, so three names shows that the refused delete reached no
    // table.
    EXPECT_EQ(namesLeft().size(), 3);
}

} // namespace
