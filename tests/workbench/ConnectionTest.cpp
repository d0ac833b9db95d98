/*
 * Checks how TfrmQA chooses, stores and reconnects a connection, using real SQLite databases
 * reached through ODBC in a fresh config folder. Button1 takes a string from the data-link dialog,
 * which ScriptedPrompts answers. It stores that string under value A with its password protected,
 * then connects. Button3Click connects again from what is stored. ConnStr is global and outlives
 * windows, so it is cleared before each window is built. The other cases cover a cancelled dialog,
 * a driver that fails, a stored value of the wrong type, a settings file that cannot be written,
 * and a string too long for ODBC.
 */
#include "Unit1.h"
#include "app/ScriptedPrompts.h"
#include "data/OdbcEnvironment.h"
#include "datalink/DataLinkDialog.h"
#include "support/DataLinkFields.h"
#include "support/FreshConfigFolder.h"
#include "settings/PasswordProtection.h"
#include "settings/Registry.h"
#include "settings/StoreLocation.h"
#include "support/QtPrinters.h"

#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

namespace {

using app::ScriptedPrompts;

// Connection strings through the SQLite ODBC driver, a real database in the test's own folder.
class ConnectionTest : public FreshConfigFolder {
protected:
    void SetUp() override
    {
        FreshConfigFolder::SetUp();
        // ConnStr is cleared before the window is built, so each case sees only what its own
        // window sets.
        ConnStr.clear();
        window = std::make_unique<TfrmQA>();
    }

    QString sqliteString(const QString& file, const QString& password = QStringLiteral("p;w\"d")) const
    {
        // The password is quoted and each '"' inside it doubled. The default "p;w"d" gives
        // Password="p;w""d", so the ';' and '"' are both exercised.
        return QStringLiteral("Provider=MSDASQL.1;Password=\"%1\";Extended Properties=\"Driver=SQLite3;Database=%2\"")
            .arg(QString(password).replace(QLatin1Char('"'), QStringLiteral("\"\"")), configFolder() + QLatin1Char('/') + file);
    }

    // The user fills in the ODBC page of the data-link dialog and confirms it.
    void chooseInDialog(const QString& odbcString, const QString& password = QString())
    {
        // The next dialog shown gets this callback, which picks provider row 1, the ODBC page, and
        // confirms.
        prompts.answerDialog([odbcString, password](QDialog& dialog) {
            const DataLinkFields fields(dialog);
            fields.providerList->setCurrentRow(1);
            fields.odbcConnectionString->setText(odbcString);
            fields.odbcPassword->setText(password);
            return int(QDialog::Accepted);
        });
    }

    QString storedA() const
    {
        settings::TRegistry registry;
        // Read back through the same registry layer the window uses, under the key the window
        // stores to.
        registry.OpenKey(QStringLiteral("\\SOFTWARE\\Ostrand\\"), true);
        return registry.ReadString(QStringLiteral("A"));
    }

    void storeA(const QVariant& value) const
    {
        // Writes the INI file directly and skips protection, so a case can plant a plain string or
        // a value of another type.
        QSettings file(settings::settingsFilePath(), QSettings::IniFormat);
        file.setValue(QStringLiteral("A"), value);
    }

    data::OdbcEnvironment odbc;
    // Scripts dialog answers and records each message box and shown dialog.
    ScriptedPrompts prompts;
    std::unique_ptr<TfrmQA> window;
};

TEST_F(ConnectionTest, ACancelledDialogChangesNothingAndKeepsTheConnectionOpen)
{
    chooseInDialog(QStringLiteral("Driver=SQLite3;Database=") + configFolder() + QStringLiteral("/a.db"));
    // A first choice connects, so the cancel below has an open connection and a stored string to
    // keep.
    window->Button1->click();
    ASSERT_TRUE(window->ADOConnection.Connected());
    const QString chosen = ConnStr;
    const QString stored = storedA();

    // Rejected: the dialog ends without a string.
    prompts.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
    window->Button1->click();
    EXPECT_EQ(ConnStr, chosen);
    EXPECT_EQ(storedA(), stored);
    EXPECT_TRUE(window->ADOConnection.Connected());
    EXPECT_TRUE(prompts.messageBoxes().empty());
}

TEST_F(ConnectionTest, AChosenStringIsStoredProtectedAndConnectsWithoutTouchingTheStatusPanel)
{
    // The panel's text must survive a connection choice.
    window->statusPanel()->setText(QStringLiteral("previous"));
    chooseInDialog(QStringLiteral("Driver=SQLite3;Database=") + configFolder() + QStringLiteral("/b.db"),
                   QStringLiteral("pw;Пароль"));
    window->Button1->click();

    EXPECT_TRUE(window->ADOConnection.Connected());
    EXPECT_TRUE(ConnStr.startsWith(QStringLiteral("Provider=MSDASQL.1;Password=\"pw;Пароль\";")));
    // The stored string has a protected form in place of the quoted password.
    EXPECT_TRUE(storedA().startsWith(QStringLiteral("Provider=MSDASQL.1;Password=$ksb1$")));
    EXPECT_FALSE(contentsOf(settings::settingsFilePath()).contains(QStringLiteral("pw;Пароль").toUtf8()));
    // Not even the start of the password may appear in the file.
    EXPECT_FALSE(contentsOf(settings::settingsFilePath()).contains("pw;"));
    EXPECT_EQ(window->statusPanel()->text(), QStringLiteral("previous"));
    EXPECT_TRUE(prompts.messageBoxes().empty());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].caption, QStringLiteral("DataLinkDialog"));
}

TEST_F(ConnectionTest, TheDialogAlwaysStartsEmpty)
{
    chooseInDialog(QStringLiteral("Driver=SQLite3;Database=") + configFolder() + QStringLiteral("/c.db"));
    window->Button1->click();
    QString seen;
    prompts.answerDialog([&seen](QDialog& dialog) {
        // The second opening shows the default initialization string, not the string chosen
        // before.
        seen = static_cast<datalink::DataLinkDialog&>(dialog).initializationString();
        return int(QDialog::Rejected);
    });
    window->Button1->click();
    EXPECT_EQ(seen, QStringLiteral("Provider=SQLOLEDB.1;Password=;Persist Security Info=True"));
}

TEST_F(ConnectionTest, AStringThatFailsToConnectIsReportedPlainlyAndStaysStoredForTheNextReconnect)
{
    chooseInDialog(QStringLiteral("Driver=NoSuchDriver;Database=x"));
    window->Button1->click();

    // A failed connect gives one box with no icon and the driver's message.
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].icon, app::MessageIcon::None);
    EXPECT_FALSE(prompts.messageBoxes()[0].text.isEmpty());
    EXPECT_FALSE(window->ADOConnection.Connected());
    const QString failing = ConnStr;
    EXPECT_TRUE(failing.contains(QStringLiteral("NoSuchDriver")));

    // After a restart the reconnect tries the same string.
    window.reset();
    ConnStr.clear();
    window = std::make_unique<TfrmQA>();
    // Called directly, so its exception reaches the check here. ConnStr still takes the failing
    // string, which shows it was stored.
    EXPECT_THROW(window->Button3Click(window->Button3), app::Exception);
    EXPECT_EQ(ConnStr, failing);
    EXPECT_FALSE(window->ADOConnection.Connected());
}

TEST_F(ConnectionTest, TheStoredStringSurvivesARestartAndReconnects)
{
    chooseInDialog(QStringLiteral("Driver=SQLite3;Database=") + configFolder() + QStringLiteral("/d.db"));
    window->Button1->click();
    const QString chosen = ConnStr;
    window.reset();
    ConnStr.clear();

    window = std::make_unique<TfrmQA>();
    window->Button3Click(window->Button3);
    EXPECT_EQ(ConnStr, chosen);
    EXPECT_TRUE(window->ADOConnection.Connected());
}

TEST_F(ConnectionTest, APlainStoredStringConnectsAndIsStoredProtectedAfterTheNextChoice)
{
    const QString plain = sqliteString(QStringLiteral("e.db"), QStringLiteral("open sesame"));
    // A string in plain form, with no protection marker, as it might already be stored.
    storeA(plain);
    window->Button3Click(window->Button3);
    EXPECT_EQ(ConnStr, plain);
    EXPECT_TRUE(window->ADOConnection.Connected());

    chooseInDialog(QStringLiteral("Driver=SQLite3;Database=") + configFolder() + QStringLiteral("/e.db"));
    // The second answer, queued after the first: SQL Server at port 1 of the local host, where
    // nothing listens.
    prompts.answerDialog([](QDialog& dialog) {
        const DataLinkFields fields(dialog);
        fields.providerList->setCurrentRow(0);
        fields.serverName->setText(QStringLiteral("127.0.0.1,1"));
        fields.userName->setText(QStringLiteral("sa"));
        fields.password->setText(QStringLiteral("open sesame"));
        return int(QDialog::Accepted);
    });
    prompts.clear();
    window->Button1->click(); // the SQLite choice, connects
    // The choice is stored even though it does not connect, and its password is protected as well.
    window->Button1->click(); // a SQL Server that is not there: stored all the same
    const QString stored = storedA();
    EXPECT_TRUE(stored.contains(QStringLiteral("Password=$ksb1$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("open sesame")));
    EXPECT_FALSE(contentsOf(settings::settingsFilePath()).contains("open sesame"));
}

TEST_F(ConnectionTest, NothingStoredAndNothingChosenGivesTheConnectionError)
{
    // With nothing stored and nothing chosen, the reconnect throws and ConnStr stays empty.
    EXPECT_THROW(window->Button3Click(window->Button3), app::Exception);
    EXPECT_TRUE(ConnStr.isEmpty());
    EXPECT_FALSE(window->ADOConnection.Connected());
}

TEST_F(ConnectionTest, AStoredValueOfAnotherTypeFailsTheReconnect)
{
    // A list where a string is expected.
    storeA(QStringList{QStringLiteral("x"), QStringLiteral("y")});
    try {
        window->Button3Click(window->Button3);
        FAIL() << "no error";
    } catch (const app::Exception& e) {
        // The read refuses the value with this message before any connection is tried.
        EXPECT_EQ(e.message(), QStringLiteral("Invalid data type for 'A'"));
    }
    EXPECT_TRUE(ConnStr.isEmpty());
    EXPECT_FALSE(window->ADOConnection.Connected());
}

TEST_F(ConnectionTest, AStoreThatCannotBeWrittenShowsTheErrorBoxAndTriesNoConnection)
{
    storeA(QStringLiteral("old"));
    // With the settings file made read-only for its owner, storing value A fails.
    ASSERT_TRUE(QFile::setPermissions(settings::settingsFilePath(), QFile::ReadOwner));
    const QString odbcString = QStringLiteral("Driver=SQLite3;Database=") + configFolder() + QStringLiteral("/f.db");
    chooseInDialog(odbcString);
    window->Button1->click();

    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    // The failed write gives one box with a Stop icon. ConnStr already holds the new string, no
    // connection is tried, and the old stored value stays.
    EXPECT_EQ(prompts.messageBoxes()[0].text, QStringLiteral("Failed to set data for 'A'"));
    EXPECT_EQ(prompts.messageBoxes()[0].icon, app::MessageIcon::Stop);
    EXPECT_TRUE(ConnStr.contains(odbcString));
    EXPECT_FALSE(window->ADOConnection.Connected());
    EXPECT_EQ(storedA(), QStringLiteral("old"));
}

TEST_F(ConnectionTest, AStoredStringTooLongForOdbcIsRefusedInTheErrorBoxOfTheStatement)
{
    QString odbcString = QStringLiteral("Driver=SQLite3;Database=") + configFolder() + QStringLiteral("/g.db;Padding=");
    // Pads the ODBC part to exactly 65589 characters. The message reports that count, so the
    // length checked is the ODBC string inside Extended Properties, not the whole stored value.
    odbcString += QString(65589 - odbcString.size(), QLatin1Char('x'));
    storeA(QStringLiteral("Provider=MSDASQL.1;Extended Properties=\"%1\"").arg(odbcString));
    window->reQuery->setPlainText(QStringLiteral("select 1"));
    // Running a statement connects from the stored string, so the length error comes up in the
    // statement's error box with a Stop icon.
    window->bQuery->click();

    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].icon, app::MessageIcon::Stop);
    EXPECT_EQ(prompts.messageBoxes()[0].text,
              QStringLiteral("The connection string is too long: 65589 characters, where ODBC takes at most 32767."));
    EXPECT_FALSE(window->ADOConnection.Connected());
}

} // namespace
