/*
 * Runs DataLinkDialog's database list and connection test over FreeTDS against tds::StandInServer.
 * SetUp registers one login, answers the dialog's list query with three names, starts the server
 * and points the dialog at its port. The fixture's members are built in declaration order, so
 * fields is built from a dialog that already exists. Message boxes are recorded by prompts, and
 * the server records the texts it received and the logins it accepted.
 */
#include "app/ScriptedPrompts.h"
#include "data/OdbcEnvironment.h"
#include "datalink/DataLinkDialog.h"
#include "support/DataLinkFields.h"
#include "support/QtPrinters.h"
#include "tds/StandInServer.h"

#include <gtest/gtest.h>

namespace {

using datalink::DataLinkDialog;

// The dialog's database list and connection test against the SQL Server stand-in, through FreeTDS.
class DataLinkStandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addLogin(QStringLiteral("sa"), QStringLiteral("secret"));
        // The query text must match what the dialog sends. The Cyrillic name checks that NVarChar
        // values come back intact.
        server.answer(QStringLiteral("select name from master..sysdatabases order by name"),
                      tds::Reply{tds::ResultSet{{{QStringLiteral("name"), tds::ColumnType::NVarChar, 128}},
                                                {{QStringLiteral("master")}, {QStringLiteral("tempdb")}, {QStringLiteral("Склад")}}}});
        // Starting the server also gives it the port used on the next line.
        ASSERT_TRUE(server.start());
        // The server name uses the "host,port" form.
        fields.serverName->setText(QStringLiteral("127.0.0.1,%1").arg(server.port()));
        fields.userName->setText(QStringLiteral("sa"));
    }

    data::OdbcEnvironment odbc;
    app::ScriptedPrompts prompts;
    tds::StandInServer server;
    DataLinkDialog dialog;
    // Declared after dialog, since members are initialised in declaration order and fields needs
    // the built dialog.
    const DataLinkFields fields{dialog};
};

TEST_F(DataLinkStandInTest, TheDatabaseListIsReadFromTheServerOnceTheLoginWorks)
{
    fields.password->setText(QStringLiteral("secret"));
    fields.database->setEditText(QStringLiteral("typed"));
    fields.refreshDatabases->click();

    QStringList names;
    for (int i = 0; i < fields.database->count(); ++i)
        names << fields.database->itemText(i);
    EXPECT_EQ(names, QStringList({QStringLiteral("master"), QStringLiteral("tempdb"), QStringLiteral("Склад")}));
    // Refreshing fills the list but keeps the text the user typed.
    EXPECT_EQ(fields.database->currentText(), QStringLiteral("typed"));
    EXPECT_TRUE(prompts.messageBoxes().empty());
    // The server received the query text ending in CRLF.
    EXPECT_TRUE(server.receivedTexts().contains(QStringLiteral("select name from master..sysdatabases order by name\r\n")));
}

TEST_F(DataLinkStandInTest, AWrongPasswordReadsNoListAndSaysWhy)
{
    fields.password->setText(QStringLiteral("wrong"));
    fields.refreshDatabases->click();
    // A rejected login leaves the list empty and shows one Stop box carrying the server's reason.
    EXPECT_EQ(fields.database->count(), 0);
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].icon, app::MessageIcon::Stop);
    EXPECT_TRUE(prompts.messageBoxes()[0].text.contains(QStringLiteral("Login failed")));
}

TEST_F(DataLinkStandInTest, TheConnectionTestReportsSuccessAndFailure)
{
    fields.password->setText(QStringLiteral("secret"));
    fields.testConnection->click();
    fields.password->setText(QStringLiteral("wrong"));
    fields.testConnection->click();

    const auto boxes = prompts.messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Проверка подключения выполнена успешно."));
    EXPECT_TRUE(boxes[1].text.contains(QStringLiteral("Login failed")));
    // Two clicks, but one counted login: the test expects the rejected attempt not to add to
    // loginCount.
    EXPECT_EQ(server.loginCount(), 1);
}

TEST_F(DataLinkStandInTest, AnUnknownServerIsNamedAsTheCauseWithoutTheDriversTags)
{
    // The reserved .invalid domain never resolves, so the failure comes from the host lookup.
    fields.serverName->setText(QStringLiteral("no-such-host.invalid"));
    fields.password->setText(QStringLiteral("secret"));
    fields.testConnection->click();

    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    // The message is the fixed prefix and then the driver's lines, without any bracketed driver
    // tags.
    EXPECT_EQ(prompts.messageBoxes()[0].text, QStringLiteral("Проверка подключения не выполнена из-за ошибки:\n"
                                                             "Unable to connect to data source\n"
                                                             "Unknown host machine name."));
}

} // namespace
