/*
 * Checks how an OLE DB connection string becomes the ODBC driver connect string. The SQL Server
 * providers in the table, in any case and with or without a version, become FreeTDS attributes:
 * server and port are split apart, local aliases become localhost, and TDS_Version=7.4 is
 * appended. MSDASQL passes its Extended Properties through or builds a DSN string from the other
 * keys. An unknown provider, or a value that no braces can hold, is refused with EDatabaseError.
 */
#include "data/ConnectionString.h"
#include "data/EDatabaseError.h"
#include "data/OdbcTarget.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct TargetCase {
    QString oledb;
    QString odbc;
};

class ProviderTranslation : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ProviderTranslation, GivesTheDriverConnectString)
{
    // ConnectionString parses the OLE DB text first, so OLE DB quoting such as "a;b=c" is resolved
    // before the value is quoted again for ODBC.
    const data::OdbcTarget target = data::odbcTargetFor(data::ConnectionString(GetParam().oledb));
    EXPECT_EQ(target.driverConnectString, GetParam().odbc);
}

// Persist Security Info is dropped. A port after a comma goes to Port, with spaces and any tcp:
// prefix removed. A value holding ';' is braced, and so is one with a leading '{'. A value with
// '}' and '=' but no ';' passes plain, spaces included. An unquoted password ends at the first
// ';', so UID={evil never appears.
INSTANTIATE_TEST_SUITE_P(
    Table, ProviderTranslation,
    ::testing::Values(
        TargetCase{u"Provider=SQLOLEDB.1;Password=x;Persist Security Info=True;User ID=sa;Initial Catalog=master;Data Source=srv"_s,
                   u"Driver=FreeTDS;Server=srv;Database=master;UID=sa;PWD=x;TDS_Version=7.4"_s},
        TargetCase{u"Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=master;Data Source=srv"_s,
                   u"Driver=FreeTDS;Server=srv;Database=master;Trusted_Connection=Yes;TDS_Version=7.4"_s},
        TargetCase{u"Provider=sqloledb;Data Source=srv,14330;User ID=sa;Password=p"_s,
                   u"Driver=FreeTDS;Server=srv;Port=14330;UID=sa;PWD=p;TDS_Version=7.4"_s},
        TargetCase{u"Provider=SQLNCLI11;Data Source=srv\\SQLEXPRESS"_s,
                   u"Driver=FreeTDS;Server=srv\\SQLEXPRESS;TDS_Version=7.4"_s},
        TargetCase{u"Provider=MSOLEDBSQL.1;Data Source=tcp:srv, 1433"_s,
                   u"Driver=FreeTDS;Server=srv;Port=1433;TDS_Version=7.4"_s},
        TargetCase{u"Provider=SQLOLEDB;Data Source=(local)"_s,
                   u"Driver=FreeTDS;Server=localhost;TDS_Version=7.4"_s},
        TargetCase{u"Provider=SQLOLEDB;Data Source=.\\SQLEXPRESS"_s,
                   u"Driver=FreeTDS;Server=localhost\\SQLEXPRESS;TDS_Version=7.4"_s},
        TargetCase{u"Provider=SQLOLEDB;Data Source=srv;User ID=sa;Password=\"a;b=c\""_s,
                   u"Driver=FreeTDS;Server=srv;UID=sa;PWD={a;b=c};TDS_Version=7.4"_s},
        TargetCase{u"Provider=SQLOLEDB;Data Source=srv;User ID=sa;Password=\"{x\""_s,
                   u"Driver=FreeTDS;Server=srv;UID=sa;PWD={{x};TDS_Version=7.4"_s},
        TargetCase{u"Provider=SQLOLEDB;Data Source=srv;User ID=sa;Password=\" x}=y \""_s,
                   u"Driver=FreeTDS;Server=srv;UID=sa;PWD= x}=y ;TDS_Version=7.4"_s},
        TargetCase{u"Provider=SQLOLEDB;Data Source=srv;User ID=sa;Password=x};UID={evil"_s,
                   u"Driver=FreeTDS;Server=srv;UID=sa;PWD=x};TDS_Version=7.4"_s},
        TargetCase{u"Provider=MSDASQL.1;Extended Properties=\"Driver=SQLite3;Database=/tmp/a.db\""_s,
                   u"Driver=SQLite3;Database=/tmp/a.db"_s},
        TargetCase{u"Provider=MSDASQL;DSN=Sales;User ID=u;Password=p"_s, u"DSN=Sales;UID=u;PWD=p"_s},
        TargetCase{u"Provider=MSDASQL.1;Data Source=Sales"_s, u"DSN=Sales"_s},
        TargetCase{u"Extended Properties=\"DSN=Sales\""_s, u"DSN=Sales"_s},
        TargetCase{u""_s, u""_s}));

TEST(ProviderTranslation, RejectsAnUnknownProviderWithAdosText)
{
    // An empty Provider, and a name that only begins with a known one, are refused too, with the
    // message ADO gives for a missing provider.
    for (const QString& text : {u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.mdb"_s, u"Provider=;Data Source=x"_s,
                                u"Provider=SQLOLEDBX"_s}) {
        try {
            data::odbcTargetFor(data::ConnectionString(text));
            ADD_FAILURE() << text.toStdString();
        } catch (const data::EDatabaseError& error) {
            EXPECT_EQ(error.message(), u"Provider cannot be found. It may not be properly installed."_s);
        }
    }
}

TEST(ProviderTranslation, RefusesAValueThatNoBracesCanHold)
{
    // Each value holds '}' together with ';' or a leading '{', which braces cannot carry, so
    // translation throws instead of emitting it.
    for (const QString& password : {u"a;b}c"_s, u"{x}"_s, u"x};Server=evil"_s}) {
        const QString text = u"Provider=SQLOLEDB;Data Source=srv;User ID=sa;Password=\"%1\""_s.arg(password);
        try {
            data::odbcTargetFor(data::ConnectionString(text));
            ADD_FAILURE() << "accepted";
        } catch (const data::EDatabaseError& error) {
            EXPECT_EQ(error.message(), u"The value of \"Password\" cannot be passed to the ODBC driver: it holds \"}\" "
                                       u"together with \";\" or a leading \"{\""_s);
        }
    }
}

} // namespace
