/*
 * Drives datalink::DataLinkDialog through its widgets, reached through DataLinkFields, and checks
 * the initialization string it builds. app::ScriptedPrompts takes the place of modal windows:
 * answerDialog scripts what the user does once prompt() shows the dialog, and shown() and
 * messageBoxes() record what appeared. The fixture gives each test a fresh data::OdbcEnvironment,
 * and the ODBC driver list and the connection tests run while it exists.
 */
#include "app/ScriptedPrompts.h"
#include "data/OdbcEnvironment.h"
#include "datalink/DataLinkDialog.h"
#include "support/DataLinkFields.h"
#include "support/QtPrinters.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using datalink::DataLinkDialog;

class DataLinkDialogTest : public ::testing::Test {
protected:
    data::OdbcEnvironment odbc;
    app::ScriptedPrompts prompts;
};

// The user fills in the dialog as given and presses OK.
void pressOk(DataLinkDialog& dialog)
{
    DataLinkFields(dialog).buttons->button(QDialogButtonBox::Ok)->click();
}

TEST_F(DataLinkDialogTest, FilledInAndConfirmedGivesTheString)
{
    prompts.answerDialog([](QDialog& d) {
        auto& dialog = static_cast<DataLinkDialog&>(d);
        const DataLinkFields fields(dialog);
        // The keys are typed into the widgets. The server name keeps its backslash, and the
        // password's ';' forces quoting in the result.
        QTest::keyClicks(fields.serverName, QStringLiteral("db1\\SQLEXPRESS"));
        QTest::keyClicks(fields.userName, QStringLiteral("sa"));
        QTest::keyClicks(fields.password, QStringLiteral("p;ss"));
        fields.database->setEditText(QStringLiteral("Склад"));
        pressOk(dialog);
        // Returning the dialog's result tells prompt() whether OK or Cancel was pressed.
        return dialog.result();
    });
    // The keyword order is Provider, Password, Persist Security Info, User ID, Initial Catalog,
    // Data Source. Only the password is quoted, because only it contains ';'. The Cyrillic catalog
    // name is left as it is.
    EXPECT_EQ(DataLinkDialog::prompt(),
              QStringLiteral("Provider=SQLOLEDB.1;Password=\"p;ss\";Persist Security Info=True;User ID=sa;"
                             "Initial Catalog=Склад;Data Source=db1\\SQLEXPRESS"));
    // Exactly one dialog was shown, and it carries the expected caption.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Свойства канала передачи данных"));
}

TEST_F(DataLinkDialogTest, BlankPasswordAndIntegratedSecurityDisableWhatTheyReplace)
{
    DataLinkDialog dialog;
    const DataLinkFields fields(dialog);
    fields.password->setText(QStringLiteral("typed"));
    // Ticking "blank password" disables the field and writes an empty Password, even though text
    // was typed.
    fields.blankPassword->setChecked(true);
    EXPECT_FALSE(fields.password->isEnabled());
    EXPECT_TRUE(dialog.initializationString().contains(QStringLiteral("Password=;")));

    // Integrated security disables both the user name and the blank password box, and Password
    // drops out of the string entirely.
    fields.integratedSecurity->setChecked(true);
    EXPECT_FALSE(fields.userName->isEnabled());
    EXPECT_FALSE(fields.blankPassword->isEnabled());
    EXPECT_TRUE(dialog.initializationString().contains(QStringLiteral("Integrated Security=SSPI")));
    EXPECT_FALSE(dialog.initializationString().contains(QStringLiteral("Password")));
}

TEST_F(DataLinkDialogTest, OdbcProviderListsTheInstalledDriversAndTakesTheirString)
{
    DataLinkDialog dialog;
    const DataLinkFields fields(dialog);
    // Row 1 of the provider list is the ODBC provider, and choosing it switches to the ODBC page.
    fields.providerList->setCurrentRow(1);
    EXPECT_EQ(fields.sourcePages->currentWidget(), fields.odbcPage);
    // The driver entry is found by its shown text, so this needs the SQLite3 ODBC driver
    // installed, and the assertion stops the test otherwise.
    const int sqlite = fields.odbcSources->findText(QStringLiteral("Драйвер: SQLite3"));
    ASSERT_GE(sqlite, 0);
    fields.odbcSources->setCurrentIndex(sqlite);
    // setCurrentIndex does not emit activated, which follows only a user's choice, so it is
    // emitted by hand for the dialog to fill in the driver's string.
    emit fields.odbcSources->activated(sqlite);
    fields.odbcConnectionString->setText(fields.odbcConnectionString->text() + QStringLiteral("Database=/tmp/x.db"));
    // The field held "Driver={SQLite3};" before the appended Database. With no login, the ODBC
    // string is quoted inside Extended Properties and Persist Security Info is False.
    EXPECT_EQ(dialog.initializationString(),
              QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"Driver={SQLite3};Database=/tmp/x.db\""));
}

TEST_F(DataLinkDialogTest, CancelGivesNothing)
{
    prompts.answerDialog([](QDialog& d) {
        auto& dialog = static_cast<DataLinkDialog&>(d);
        const DataLinkFields fields(dialog);
        fields.serverName->setText(QStringLiteral("srv"));
        fields.buttons->button(QDialogButtonBox::Cancel)->click();
        return dialog.result();
    });
    // Cancel gives nullopt even though a server name was typed.
    EXPECT_EQ(DataLinkDialog::prompt(), std::nullopt);
}

TEST_F(DataLinkDialogTest, ConnectionTestSaysWhetherItWorked)
{
    QTemporaryDir folder;
    DataLinkDialog dialog;
    const DataLinkFields fields(dialog);
    fields.providerList->setCurrentRow(1);
    // SQLite creates the database file in the temporary folder, so the first test succeeds, and
    // the unknown driver makes the second fail.
    fields.odbcConnectionString->setText(QStringLiteral("Driver=SQLite3;Database=") + folder.filePath(QStringLiteral("t.db")));
    fields.testConnection->click();
    fields.odbcConnectionString->setText(QStringLiteral("Driver=NoSuchDriver"));
    fields.testConnection->click();

    const auto boxes = prompts.messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Проверка подключения выполнена успешно."));
    EXPECT_TRUE(boxes[1].text.startsWith(QStringLiteral("Проверка подключения не выполнена из-за ошибки:\n")));
    // The failure box holds the fixed prefix and then at least some text, the cause reported by
    // the driver.
    EXPECT_GT(boxes[1].text.size(), QStringLiteral("Проверка подключения не выполнена из-за ошибки:\n").size());
}

} // namespace
