/*
 * Tests that the settings store keeps its files owner-only inside the configuration folder. The
 * folder is made 0700 and the settings file 0600 when a registry key is first opened. The settings
 * file is put back to 0600 after each write, even when it was loosened between writes. A folder
 * that already exists keeps its own mode. The key file is made on the first protectSecret call and
 * is not rewritten after that. Each test gets an empty folder from FreshConfigFolder, so every
 * file starts out absent.
 */
#include "settings/PasswordProtection.h"
#include "settings/Registry.h"
#include "settings/StoreLocation.h"

#include "support/FreshConfigFolder.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class StoreFiles : public FreshConfigFolder {};

// Opens the key with creation allowed and writes one string value, so each call writes the
// settings file. A failed ASSERT here returns from this helper only, not from the calling test.
void writeConnection()
{
    settings::TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\SOFTWARE\\Ostrand\\"), true));
    registry.WriteString(QStringLiteral("A"), QStringLiteral("Provider=SQLOLEDB.1"));
}

TEST_F(StoreFiles, LiveInTheConfigurationFolder)
{
    EXPECT_EQ(settings::settingsFilePath(), configFolder() + QStringLiteral("/Ostrand/korvel-qa.ini"));
    EXPECT_EQ(settings::keyFilePath(), configFolder() + QStringLiteral("/Ostrand/korvel-qa.key"));
}

TEST_F(StoreFiles, OpeningTheKeyMakesAnEmptyOwnerOnlyFile)
{
    settings::TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\SOFTWARE\\Ostrand\\frmQA"), true));
    EXPECT_EQ(modeOf(settings::storeFolder()), 0700);
    EXPECT_EQ(modeOf(settings::settingsFilePath()), 0600);
    EXPECT_EQ(contentsOf(settings::settingsFilePath()), QByteArray());
}

TEST_F(StoreFiles, TheSettingsFileIsOwnerOnlyAfterEveryWrite)
{
    writeConnection();
    EXPECT_EQ(modeOf(settings::storeFolder()), 0700);
    EXPECT_EQ(modeOf(settings::settingsFilePath()), 0600);

    // Loosening the file to 0644 shows that the store tightens the mode on a later write, not only
    // when it creates the file.
    ASSERT_EQ(::chmod(QFile::encodeName(settings::settingsFilePath()).constData(), 0644), 0);
    writeConnection();
    EXPECT_EQ(modeOf(settings::settingsFilePath()), 0600);
}

TEST_F(StoreFiles, AFolderThatExistsKeepsItsMode)
{
    ASSERT_TRUE(QDir().mkpath(settings::storeFolder()));
    // A folder made in advance with group access must come through the write still at 0750.
    ASSERT_EQ(::chmod(QFile::encodeName(settings::storeFolder()).constData(), 0750), 0);
    writeConnection();
    EXPECT_EQ(modeOf(settings::storeFolder()), 0750);
    EXPECT_EQ(modeOf(settings::settingsFilePath()), 0600);
}

TEST_F(StoreFiles, TheKeyFileIsMadeOnFirstProtectionOwnerOnly)
{
    // modeOf gives -1 for a missing path, so the key file must not exist before the first
    // protection.
    EXPECT_EQ(modeOf(settings::keyFilePath()), -1);
    settings::protectSecret(QStringLiteral("s3cr3t"));
    EXPECT_EQ(modeOf(settings::storeFolder()), 0700);
    EXPECT_EQ(modeOf(settings::keyFilePath()), 0600);
    const QByteArray key = contentsOf(settings::keyFilePath());
    EXPECT_EQ(key.size(), 32);

    settings::protectSecret(QStringLiteral("again"));
    // The second secret must reuse the key that is already there, byte for byte.
    EXPECT_EQ(contentsOf(settings::keyFilePath()), key);
    // Protecting a secret writes only the key file, never the settings file.
    EXPECT_EQ(QDir(settings::storeFolder()).entryList(QDir::Files), QStringList{QStringLiteral("korvel-qa.key")});
}

} // namespace
