/*
 * Checks connectionStringDisplayForm, which masks passwords for display. Also checks
 * connectionStringForStore and connectionStringFromStore, which protect password values for the
 * settings and then give back the exact text. The display cases run without a config folder, while
 * every store or restore test derives from FreshConfigFolder. Several cases put the protected
 * form's marker where no protected value is, and expect such text to pass through both directions
 * unchanged.
 */
#include "StoredConnectionString.h"
#include "support/FreshConfigFolder.h"
#include "settings/PasswordProtection.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

struct DisplayCase {
    const char* built;
    const char* shown;
};

class DisplayFormTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayFormTest, MasksEveryPasswordValueWholeAndKeepsTheRest)
{
    // A password becomes eight asterisks whatever its length, even when it is empty, so the shown
    // text says nothing about the value.
    EXPECT_EQ(connectionStringDisplayForm(QString::fromUtf8(GetParam().built)), QString::fromUtf8(GetParam().shown));
}

// A quoted value with ; or doubled quotes inside is masked as one value, and key case and blanks
// around key and value are kept. An unclosed quote masks the whole string. A password inside
// Extended Properties masks that whole value, even after an escaped }} or when written in lower
// case.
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
        // Neither password text used in the list may appear in what is stored.
        EXPECT_FALSE(stored.contains(QStringLiteral("a;b"))) << stored.toStdString();
        EXPECT_FALSE(stored.contains(QStringLiteral("Пароль")));
        // Restoring gives back every character, including the Cyrillic password and the escaped
        // braces.
        EXPECT_EQ(connectionStringFromStore(stored), text);
    }
}

TEST_F(StoredFormTest, OnlyPasswordValuesAreRestored)
{
    // The marker sits in Initial Catalog, which is not a password, so restoring leaves it as it
    // stands.
    const QString stored = QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=$ksb1$notreally;Data Source=srv");
    EXPECT_EQ(connectionStringFromStore(stored), stored);
}

struct MarkedValueCase {
    const char* title;
    QString text;
};

// Lets googletest name each case by its title instead of printing the struct.
void PrintTo(const MarkedValueCase& c, std::ostream* out)
{
    *out << c.title;
}

// Values that begin with the protected form's marker without being protected.
const MarkedValueCase markedValues[] = {
    {"an ODBC string after the marker", u"Provider=MSDASQL.1;Extended Properties=$ksb1$DSN=shop"_s},
    {"the marker alone", u"Provider=MSDASQL.1;Extended Properties=$ksb1$;User ID=u"_s},
    {"blanks around", u"Provider=MSDASQL.1;Extended Properties = $ksb1$x y ;User ID=u"_s},
    {"too short to be protected", u"Extended Properties=$ksb1$AAAA"_s},
    {"not base64url", u"Extended Properties=$ksb1$QPaYWa1zQthbLZ4C5vnOfUIUOCmXfXvAT2Tx+Pizv/ptFxnhVnDYoUTIlZDQ"_s},
};

class MarkedValueTest : public FreshConfigFolder, public ::testing::WithParamInterface<MarkedValueCase> {};

TEST_P(MarkedValueTest, ComesBackAsItWasBuilt)
{
    // Whatever connectionStringForStore does with such a value, restoring must give back the text
    // as it was built.
    EXPECT_EQ(connectionStringFromStore(connectionStringForStore(GetParam().text)), GetParam().text);
}

// As the version before stored such a value: unchanged.
TEST_P(MarkedValueTest, StoredAsItStandsIsReadAsItStands)
{
    // Stored text that carries the marker outside a password value is read unchanged.
    EXPECT_EQ(connectionStringFromStore(GetParam().text), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, MarkedValueTest, ::testing::ValuesIn(markedValues));

TEST_F(StoredFormTest, AValueShapedLikeAProtectedFormComesBackAsItWasBuilt)
{
    // The marker followed by 60 letters has the shape of a protected form, yet it is not a
    // password value and must come back as built.
    const QString built = u"Provider=MSDASQL.1;Extended Properties=$ksb1$"_s + QString(60, u'A');
    EXPECT_EQ(connectionStringFromStore(connectionStringForStore(built)), built);
}

TEST_F(StoredFormTest, APasswordValueWithTheMarkerIsProtectedAndADamagedOneReported)
{
    const QString built = u"Provider=SQLOLEDB.1;Password=$ksb1$DSN=shop;User ID=sa"_s;
    // Under Password the marker gets no special treatment: the value is protected like any other
    // and restored exactly.
    EXPECT_EQ(connectionStringFromStore(connectionStringForStore(built)), built);
    // A stored password value made of the marker and four letters cannot be restored, and the call
    // fails with this message instead of returning text.
    EXPECT_EQ(errorOf([] { connectionStringFromStore(u"Provider=SQLOLEDB.1;Password=$ksb1$AAAA;User ID=sa"_s); }),
              u"The stored password cannot be restored: its protected form is damaged"_s);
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
    // Field 1 of the split on ; is Password=…, and section from the first = onward keeps any =
    // inside the value; for example, Password=ab= gives ab=.
    const QString protectedPart = stored.section(QLatin1Char(';'), 1, 1).section(QLatin1Char('='), 1);
    EXPECT_TRUE(settings::isProtectedSecret(protectedPart));
}

} // namespace
