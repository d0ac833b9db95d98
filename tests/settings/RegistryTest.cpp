/*
 * Tests settings::TRegistry, which maps registry-style keys onto a QSettings INI file in the
 * settings store: the program key is the top level and each subkey a group. The tests open
 * accessors the way the workbench does, write through one and read through another, and at times
 * edit the file directly to see how values of other types or a damaged file are treated. Failures
 * are checked by their exact error messages.
 */
#include "settings/Registry.h"
#include "settings/StoreLocation.h"

#include "support/FreshConfigFolder.h"
#include "support/QtPrinters.h"

#include <QDateTime>
#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

using settings::TRegistry;

const QString programKey = QStringLiteral("\\SOFTWARE\\Ostrand\\");
const QString windowKey = QStringLiteral("\\SOFTWARE\\Ostrand\\frmQA");

class Registry : public FreshConfigFolder {
protected:
    // A registry accessor with the key open, as the workbench makes one.
    static TRegistry openedAt(const QString& key)
    {
        TRegistry registry;
        EXPECT_TRUE(registry.OpenKey(key, true));
        return registry;
    }

    // Settings file contents as another program (or a hand edit) may have left them.
    static void writeSettingsFile(const QByteArray& contents)
    {
        ASSERT_TRUE(QDir().mkpath(settings::storeFolder()));
        writeFile(settings::settingsFilePath(), contents);
    }

    // QSettings keeps what it read or wrote in a per-process cache and parses the file again only once
    // its time stamp has changed; changing it makes the next reader see what the file really holds.
    static void makeQSettingsRereadTheFile()
    {
        QFile file(settings::settingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Moving the time stamp back ten seconds is enough for QSettings to see a change; the new
        // time only has to differ.
        const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
        ASSERT_TRUE(file.setFileTime(modified.addSecs(-10), QFileDevice::FileModificationTime));
    }
};

TEST_F(Registry, AValueReadsBackAsWritten)
{
    const QString values[] = {
        QString(),
        QStringLiteral("Provider=SQLOLEDB.1;Password=\"a;b\";User ID=sa;Data Source=db,1433"),
        QStringLiteral("Привет, мир"),
        QStringLiteral("  blanks around  "),
        QStringLiteral("back\\slash and \"quotes\" and 'single'"),
        QStringLiteral("@ByteArray(not really)"),
        QStringLiteral("first line\nsecond line"),
        QStringLiteral("a, b, c"),
        QStringLiteral("%General=1 [frmQA]"),
    };
    for (const QString& value : values) {
        openedAt(programKey).WriteString(QStringLiteral("A"), value);
        // Without this the second accessor could read QSettings' cache and pass even if the file
        // held something else.
        makeQSettingsRereadTheFile();
        EXPECT_EQ(openedAt(programKey).ReadString(QStringLiteral("A")), value);
    }
}

TEST_F(Registry, AMissingValueReadsAsEmpty)
{
    const TRegistry registry = openedAt(programKey);
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("A")));
    EXPECT_EQ(registry.ReadString(QStringLiteral("A")), QString());
}

TEST_F(Registry, TheProgramKeyIsTheTopLevelAndItsSubKeyAGroup)
{
    openedAt(programKey).WriteString(QStringLiteral("A"), QStringLiteral("connection"));
    openedAt(windowKey).WriteString(QStringLiteral("WidthForm"), QStringLiteral("693"));

    const QSettings file(settings::settingsFilePath(), QSettings::IniFormat);
    // The program key's value sits at the top level as A, and the window key's value under frmQA/.
    EXPECT_EQ(file.allKeys(), (QStringList{QStringLiteral("A"), QStringLiteral("frmQA/WidthForm")}));
    EXPECT_EQ(file.value(QStringLiteral("frmQA/WidthForm")), QVariant(QStringLiteral("693")));
    EXPECT_TRUE(openedAt(windowKey).ValueExists(QStringLiteral("WidthForm")));
    // A value of the subkey is not visible from the program key.
    EXPECT_FALSE(openedAt(programKey).ValueExists(QStringLiteral("WidthForm")));
}

TEST_F(Registry, ARelativePathOpensBelowTheOpenKey)
{
    TRegistry registry = openedAt(programKey);
    // Without a leading backslash the path is taken below the open key.
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("frmQA"), true));
    registry.WriteString(QStringLiteral("TopForm"), QStringLiteral("100"));
    EXPECT_EQ(openedAt(windowKey).ReadString(QStringLiteral("TopForm")), QStringLiteral("100"));
}

TEST_F(Registry, OpeningWithoutCreateNeedsAKeyThatHoldsSomething)
{
    TRegistry registry;
    // Opening with create false fails until the key holds a value, for the program key and the
    // subkey alike.
    EXPECT_FALSE(registry.OpenKey(programKey, false));
    openedAt(programKey).WriteString(QStringLiteral("A"), QStringLiteral("x"));
    EXPECT_TRUE(registry.OpenKey(programKey, false));
    EXPECT_FALSE(registry.OpenKey(windowKey, false));
    openedAt(windowKey).WriteString(QStringLiteral("LeftForm"), QStringLiteral("259"));
    EXPECT_TRUE(registry.OpenKey(windowKey, false));
}

TEST_F(Registry, AKeyOutsideTheProgramsOwnCannotBeOpened)
{
    TRegistry registry;
    EXPECT_FALSE(registry.OpenKey(QStringLiteral("\\SOFTWARE\\Other"), true));
    // After the refused open nothing is read, and a write fails with the general message.
    EXPECT_EQ(registry.ReadString(QStringLiteral("A")), QString());
    EXPECT_EQ(errorOf([&] { registry.WriteString(QStringLiteral("A"), QStringLiteral("x")); }),
              QStringLiteral("Failed to set data for 'A'"));
}

TEST_F(Registry, AFailedOpenKeepsTheOpenKey)
{
    TRegistry registry = openedAt(windowKey);
    // The refused open leaves windowKey open, so the next write still lands there.
    EXPECT_FALSE(registry.OpenKey(QStringLiteral("\\SOFTWARE\\Other"), true));
    registry.WriteString(QStringLiteral("WidthForm"), QStringLiteral("700"));
    EXPECT_EQ(openedAt(windowKey).ReadString(QStringLiteral("WidthForm")), QStringLiteral("700"));
}

TEST_F(Registry, WithoutAnOpenKeyNothingIsReadOrWritten)
{
    openedAt(programKey).WriteString(QStringLiteral("A"), QStringLiteral("x"));
    TRegistry registry;
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("A")));
    EXPECT_EQ(registry.ReadString(QStringLiteral("A")), QString());
    EXPECT_EQ(errorOf([&] { registry.WriteString(QStringLiteral("A"), QStringLiteral("y")); }),
              QStringLiteral("Failed to set data for 'A'"));
}

TEST_F(Registry, AStoredValueReadsAsTextOrFailsAsAnotherType)
{
    struct Case {
        QString name;
        const char* stored; // the value as the settings file holds it
        std::optional<QString> text; // none: a value of another type
    };
    // Worked cases: @@ stands for one literal @, a quoted "a, b" is one string while an unquoted
    // a, b reads as a list and is refused, and @String ends at the NUL, giving 12.
    const Case cases[] = {
        {QStringLiteral("Plain"), "plain text", QStringLiteral("plain text")},
        {QStringLiteral("Empty"), "", QString()},
        {QStringLiteral("Number"), "5", QStringLiteral("5")},
        {QStringLiteral("Quoted"), "\"a, b\"", QStringLiteral("a, b")},
        {QStringLiteral("At"), "@@at", QStringLiteral("@at")},
        {QStringLiteral("Nul"), "@String(12\\0 34)", QStringLiteral("12")},
        {QStringLiteral("List"), "a, b", std::nullopt},
        {QStringLiteral("Bytes"), "@ByteArray(xy)", std::nullopt},
        {QStringLiteral("Rect"), "@Rect(1 2 3 4)", std::nullopt},
        {QStringLiteral("Invalid"), "@Invalid()", std::nullopt},
    };
    QByteArray file("[General]\n");
    for (const Case& c : cases)
        file += c.name.toUtf8() + '=' + c.stored + '\n';
    writeSettingsFile(file);

    const TRegistry registry = openedAt(programKey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_TRUE(registry.ValueExists(c.name));
        if (c.text)
            EXPECT_EQ(registry.ReadString(c.name), *c.text);
        else
            EXPECT_EQ(errorOf([&] { registry.ReadString(c.name); }),
                      QStringLiteral("Invalid data type for '%1'").arg(c.name));
    }
}

TEST_F(Registry, AValueOfAnotherTypeWrittenByQSettingsIsRefused)
{
    openedAt(windowKey);
    {
        QSettings file(settings::settingsFilePath(), QSettings::IniFormat);
        // QSettings stores a QStringList as a list, which ReadString refuses as another type.
        file.setValue(QStringLiteral("frmQA/HeightForm"), (QStringList{QStringLiteral("587"), QStringLiteral("600")}));
    }
    EXPECT_EQ(errorOf([] { openedAt(windowKey).ReadString(QStringLiteral("HeightForm")); }),
              QStringLiteral("Invalid data type for 'HeightForm'"));
}

TEST_F(Registry, AReadOnlySettingsFileIsNotWritten)
{
    openedAt(programKey).WriteString(QStringLiteral("A"), QStringLiteral("old"));
    // Makes the settings file read-only for its owner.
    ASSERT_EQ(::chmod(QFile::encodeName(settings::settingsFilePath()).constData(), 0400), 0);

    EXPECT_EQ(errorOf([] { openedAt(programKey).WriteString(QStringLiteral("A"), QStringLiteral("new")); }),
              QStringLiteral("Failed to set data for 'A'"));
    EXPECT_EQ(openedAt(programKey).ReadString(QStringLiteral("A")), QStringLiteral("old"));
    // The failed write leaves the file's mode as it was.
    EXPECT_EQ(modeOf(settings::settingsFilePath()), 0400);
}

// QSettings reports every write to a file that it could not parse as failed, whoever runs the test.
TEST_F(Registry, AFailedWriteLeavesTheValueAsItWas)
{
    struct Case {
        QByteArray damagedFile;
        std::optional<QString> before; // none: the value did not exist
    };
    // An unclosed [frmQA section header makes the file unparseable, whether or not A held a value
    // before.
    const Case cases[] = {
        {"[General]\nA=old\n[frmQA\n", QStringLiteral("old")},
        {"[frmQA\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damagedFile.toStdString());
        writeSettingsFile(c.damagedFile);
        EXPECT_EQ(errorOf([] { openedAt(programKey).WriteString(QStringLiteral("A"), QStringLiteral("lost")); }),
                  QStringLiteral("Failed to set data for 'A'"));
        const TRegistry registry = openedAt(programKey);
        EXPECT_EQ(registry.ValueExists(QStringLiteral("A")), c.before.has_value());
        // The value keeps its old text, or stays missing when it had none.
        EXPECT_EQ(registry.ReadString(QStringLiteral("A")), c.before.value_or(QString()));
        // No part of the failed write reaches the file.
        EXPECT_FALSE(contentsOf(settings::settingsFilePath()).contains("lost"));
    }
}

TEST_F(Registry, AStoreThatCannotBeMadeFailsTheWrite)
{
    // A plain file at the store folder's path blocks the folder, so even an open with create
    // fails.
    writeFile(settings::storeFolder(), "a file where the folder belongs");
    TRegistry registry;
    EXPECT_FALSE(registry.OpenKey(programKey, true));
    EXPECT_EQ(errorOf([&] { registry.WriteString(QStringLiteral("A"), QStringLiteral("x")); }),
              QStringLiteral("Failed to set data for 'A'"));
}

} // namespace
