#include "StoredConnectionString.h"
#include "support/FreshConfigFolder.h"
#include "settings/PasswordProtection.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct DisplayCase {
    const char* built;
    const char* shown;
};

class DisplayFormTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayFormTest, MasksEveryPasswordValueWholeAndKeepsTheRest)
{
    EXPECT_EQ(connectionStringDisplayForm(QString::fromUtf8(GetParam().built)), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Strings, DisplayFormTest,
    ::testing::Values(
        DisplayCase{"Provider=SQLOLEDB.1;Password=x;Persist Security Info=True;User ID=sa;Initial Catalog=master;Data Source=srv",
                    "Provider=SQLOLEDB.1;Password=********;Persist Security Info=True;User ID=sa;Initial Catalog=master;Data Source=srv"},
        DisplayCase{"Password=\"a;b\"\"c\";User ID=sa", "Password=********;User ID=sa"},
        DisplayCase{"Password='it''s;long and longer';User ID=sa", "Password=********;User ID=sa"},
        DisplayCase{"PASSWORD=secret;password = other ; Data Source=srv",
                    "PASSWORD=********;password = ******** ; Data Source=srv"},
        DisplayCase{"Provider=SQLOLEDB.1;Password=;User ID=sa", "Provider=SQLOLEDB.1;Password=********;User ID=sa"},
        DisplayCase{"Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=master;Data Source=srv",
                    "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=master;Data Source=srv"},
        DisplayCase{"Provider=SQLOLEDB.1;Password=\"unclosed;User ID=sa", "********"},
        DisplayCase{"Provider=MSDASQL.1;Extended Properties=\"Driver=SQLite3;PWD={a;b}};c};Database=x\"",
                    "Provider=MSDASQL.1;Extended Properties=********"},
        DisplayCase{"Provider=MSDASQL.1;Extended Properties=\"DSN=shop;APP={x}};pwd=s3cret\";User ID=u",
                    "Provider=MSDASQL.1;Extended Properties=********;User ID=u"},
        DisplayCase{"Provider=MSDASQL.1;Extended Properties=\"DSN=shop;Password={p}\"",
                    "Provider=MSDASQL.1;Extended Properties=********"},
        DisplayCase{"Provider=MSDASQL.1;Extended Properties=\"DSN=shop;Trusted_Connection=yes\"",
                    "Provider=MSDASQL.1;Extended Properties=\"DSN=shop;Trusted_Connection=yes\""},
        DisplayCase{"", ""}));

class StoredFormTest : public FreshConfigFolder {};

TEST_F(StoredFormTest, StoresPasswordsProtectedAndRestoresTheStringExactly)
{
    for (const char* built : {"Provider=SQLOLEDB.1;Password=\"a;b\";User ID=sa;Data Source=srv",
                              "Provider=SQLOLEDB.1;Password=Пароль 1;User ID=sa", "Password=;User ID=sa",
                              "Provider=MSDASQL.1;Extended Properties=\"Driver=SQLite3;PWD={a;b}};Пароль};Database=x\"",
                              "Provider=MSDASQL.1;Extended Properties=\"Driver=FreeTDS;APP={x}};PWD=a;b;Server=h\"",
                              "Provider=SQLOLEDB.1;Integrated Security=SSPI;Data Source=srv"}) {
        const QString text = QString::fromUtf8(built);
        const QString stored = connectionStringForStore(text);
        EXPECT_FALSE(stored.contains(QStringLiteral("a;b"))) << stored.toStdString();
        EXPECT_FALSE(stored.contains(QStringLiteral("Пароль")));
        EXPECT_EQ(connectionStringFromStore(stored), text);
    }
}

TEST_F(StoredFormTest, OnlyPasswordValuesAreRestored)
{
    const QString stored = QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=$ksb1$notreally;Data Source=srv");
    EXPECT_EQ(connectionStringFromStore(stored), stored);
}

TEST_F(StoredFormTest, APlainStoredStringIsUsedUnchanged)
{
    const QString plain = QStringLiteral("Provider=SQLOLEDB.1;Password=plain;User ID=sa;Data Source=srv");
    EXPECT_EQ(connectionStringFromStore(plain), plain);
}

TEST_F(StoredFormTest, OnlyThePasswordValueChangesInTheStore)
{
    const QString stored = connectionStringForStore(QStringLiteral("Provider=SQLOLEDB.1;Password=pw;User ID=sa"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("Provider=SQLOLEDB.1;Password=")));
    EXPECT_TRUE(stored.endsWith(QStringLiteral(";User ID=sa")));
    const QString protectedPart = stored.section(QLatin1Char(';'), 1, 1).section(QLatin1Char('='), 1);
    EXPECT_TRUE(settings::isProtectedSecret(protectedPart));
}

} // namespace
