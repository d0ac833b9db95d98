#include "app/ScriptedPrompts.h"
#include "data/OdbcEnvironment.h"
#include "datalink/DataLinkDialog.h"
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
        server.answer(QStringLiteral("select name from master..sysdatabases order by name"),
                      tds::Reply{tds::ResultSet{{{QStringLiteral("name"), tds::ColumnType::NVarChar, 128}},
                                                {{QStringLiteral("master")}, {QStringLiteral("tempdb")}, {QStringLiteral("Склад")}}}});
        ASSERT_TRUE(server.start());
        dialog.serverName->setText(QStringLiteral("127.0.0.1,%1").arg(server.port()));
        dialog.userName->setText(QStringLiteral("sa"));
    }

    data::OdbcEnvironment odbc;
    app::ScriptedPrompts prompts;
    tds::StandInServer server;
    DataLinkDialog dialog;
};

TEST_F(DataLinkStandInTest, TheDatabaseListIsReadFromTheServerOnceTheLoginWorks)
{
    dialog.password->setText(QStringLiteral("secret"));
    dialog.database->setEditText(QStringLiteral("typed"));
    dialog.refreshDatabases->click();

    QStringList names;
    for (int i = 0; i < dialog.database->count(); ++i)
        names << dialog.database->itemText(i);
    EXPECT_EQ(names, QStringList({QStringLiteral("master"), QStringLiteral("tempdb"), QStringLiteral("Склад")}));
    EXPECT_EQ(dialog.database->currentText(), QStringLiteral("typed"));
    EXPECT_TRUE(prompts.messageBoxes().empty());
    EXPECT_TRUE(server.receivedTexts().contains(QStringLiteral("select name from master..sysdatabases order by name\r\n")));
}

TEST_F(DataLinkStandInTest, AWrongPasswordReadsNoListAndSaysWhy)
{
    dialog.password->setText(QStringLiteral("wrong"));
    dialog.refreshDatabases->click();
    EXPECT_EQ(dialog.database->count(), 0);
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].icon, app::MessageIcon::Stop);
    EXPECT_TRUE(prompts.messageBoxes()[0].text.contains(QStringLiteral("Login failed")));
}

TEST_F(DataLinkStandInTest, TheConnectionTestReportsSuccessAndFailure)
{
    dialog.password->setText(QStringLiteral("secret"));
    dialog.testConnection->click();
    dialog.password->setText(QStringLiteral("wrong"));
    dialog.testConnection->click();

    const auto boxes = prompts.messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Проверка подключения выполнена успешно."));
    EXPECT_TRUE(boxes[1].text.contains(QStringLiteral("Login failed")));
    EXPECT_EQ(server.loginCount(), 1);
}

TEST_F(DataLinkStandInTest, AnUnknownServerIsNamedAsTheCauseWithoutTheDriversTags)
{
    dialog.serverName->setText(QStringLiteral("no-such-host.invalid"));
    dialog.password->setText(QStringLiteral("secret"));
    dialog.testConnection->click();

    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].text, QStringLiteral("Проверка подключения не выполнена из-за ошибки:\n"
                                                             "Unable to connect to data source\n"
                                                             "Unknown host machine name."));
}

} // namespace
