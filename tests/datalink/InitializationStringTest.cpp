/*
 * Tests datalink::initializationString for SQL Server and ODBC sources, and checks that
 * connectionStringValue quotes any value so that data::ConnectionString parses it back unchanged.
 */
#include "data/ConnectionString.h"
#include "datalink/InitializationString.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using datalink::connectionStringValue;

TEST(InitializationString, NamedLoginCarriesThePassword)
{
    datalink::SqlServerSource source;
    source.server = QStringLiteral("srv");
    source.userName = QStringLiteral("sa");
    source.password = QStringLiteral("x");
    source.database = QStringLiteral("master");
    // A named login writes Password, Persist Security Info=True and User ID, in that order, and
    // plain values stay unquoted.
    EXPECT_EQ(datalink::initializationString(source),
              QStringLiteral("Provider=SQLOLEDB.1;Password=x;Persist Security Info=True;User ID=sa;Initial Catalog=master;Data Source=srv"));
}

TEST(InitializationString, IntegratedSecurityCarriesNoLogin)
{
    datalink::SqlServerSource source;
    source.server = QStringLiteral("srv");
    source.integratedSecurity = true;
    source.userName = QStringLiteral("ignored");
    source.database = QStringLiteral("master");
    // With integrated security the user name is ignored: no User ID or Password is written, and
    // Persist Security Info is False.
    EXPECT_EQ(datalink::initializationString(source),
              QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=master;Data Source=srv"));
}

TEST(InitializationString, OdbcLoginStandsBesideTheOdbcString)
{
    // The password is quoted for its ';'. The ODBC string is always quoted inside Extended
    // Properties, even when it needs no quoting.
    EXPECT_EQ(datalink::initializationString(
                  datalink::OdbcSource{QStringLiteral("DSN=shop;"), QStringLiteral("clerk"), QStringLiteral("p;w")}),
              QStringLiteral("Provider=MSDASQL.1;Password=\"p;w\";Persist Security Info=True;User ID=clerk;"
                             "Extended Properties=\"DSN=shop;\""));
}

TEST(InitializationString, OdbcStringGoesIntoExtendedProperties)
{
    // Double quotes inside the ODBC string are doubled, so "b" becomes ""b"".
    EXPECT_EQ(datalink::initializationString(datalink::OdbcSource{QStringLiteral("Driver=SQLite3;Database=/tmp/a \"b\".db"), {}, {}}),
              QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"Driver=SQLite3;Database=/tmp/a \"\"b\"\".db\""));
}

class ValueQuotingTest : public ::testing::TestWithParam<const char*> {};

// Whatever a user types reads back as the same value, and never as extra keywords.
TEST_P(ValueQuotingTest, ReadsBackUnchanged)
{
    const QString value = QString::fromUtf8(GetParam());
    // The quoted value is followed by a second pair, so a value that escaped its quotes would show
    // up as extra pairs.
    const data::ConnectionString parsed(QStringLiteral("Password=") + connectionStringValue(value) + QStringLiteral(";User ID=sa"));
    ASSERT_EQ(parsed.pairs().size(), 2u);
    EXPECT_EQ(parsed.value(QStringLiteral("Password")).value_or(QStringLiteral("<none>")), value);
    EXPECT_EQ(parsed.value(QStringLiteral("User ID")).value_or(QString()), QStringLiteral("sa"));
}

// The cases cover empty and padded values, both quote kinds, separators, '=', Cyrillic text, and
// an attempt to add a User ID keyword.
INSTANTIATE_TEST_SUITE_P(Values, ValueQuotingTest,
                         ::testing::Values("plain", "", "a;b", "say \"hi\"", "it's", "both ' and \" ;", " padded ",
                                           "x;User ID=admin", "пароль;1", "a=b"));

} // namespace
