/*
 * Checks logins through the driver. Login cases connect with a user, a password and an optional
 * database. They expect either success with a given current catalog, or failure 18456 carrying the
 * server's text. LoginRefusal covers a missing database and a stopped server. loginCount must stay
 * 0 whenever the connection fails, even with the right credentials.
 */
#include "tds/test/StandInFixture.h"

namespace tds::test {
namespace {

struct LoginCase {
    const char* label;
    QString user;
    QString password;
    QString database;
    bool succeeds;
    QString expectedCatalog;  // when it succeeds
    QString expectedFailure;  // otherwise: the first record's text, after the driver's prefix
};

void PrintTo(const LoginCase& c, std::ostream* out)
{
    *out << c.label;
}

class Login : public StandInTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(Login, SucceedsOrFailsAsTheServerDecides)
{
    // The password holds a semicolon and an opening brace, which must survive being put into the
    // connection string.
    server.addLogin(u"кладовщик"_s, u"пароль; {со скобкой"_s);
    // Cases that name no database expect demoDatabase as the catalog.
    server.setDefaultDatabase(demoDatabase);
    const LoginCase& c = GetParam();
    OdbcConnection connection;
    const SQLRETURN rc = connection.connect(server.odbcConnectionString(c.user, c.password, c.database));
    if (c.succeeds) {
        ASSERT_TRUE(SQL_SUCCEEDED(rc)) << firstDiagnostic(connection.diagnostics()).toStdString();
        EXPECT_EQ(connection.currentCatalog(), c.expectedCatalog);
        // One successful connection counts as exactly one login.
        EXPECT_EQ(server.loginCount(), 1);
        return;
    }
    EXPECT_EQ(rc, SQL_ERROR);
    const auto records = connection.diagnostics();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().state, u"42000"_s);
    EXPECT_EQ(records.front().native, 18456);
    // Only the driver's "[FreeTDS][SQL Server]" prefix precedes the server's message.
    EXPECT_EQ(records.front().text, u"[FreeTDS][SQL Server]"_s + c.expectedFailure);
    EXPECT_EQ(server.loginCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ByCase, Login,
    ::testing::Values(
        LoginCase{"RightPassword", u"sa"_s, u"secret"_s, u"master"_s, true, u"master"_s, {}},
        LoginCase{"NoDatabaseGivesTheDefault", u"sa"_s, u"secret"_s, {}, true, demoDatabase, {}},
        LoginCase{"DatabaseNameInAnyCase", u"sa"_s, u"secret"_s, u"СКЛАД"_s, true, demoDatabase, {}},
        LoginCase{"CyrillicUserAndBracedPassword", u"кладовщик"_s, u"пароль; {со скобкой"_s, {}, true, demoDatabase, {}},
        LoginCase{"WrongPassword", u"sa"_s, u"Secret"_s, {}, false, {}, u"Login failed for user 'sa'."_s},
        LoginCase{"UnknownUser", u"nobody"_s, u"secret"_s, {}, false, {}, u"Login failed for user 'nobody'."_s},
        LoginCase{"EmptyPassword", u"sa"_s, {}, {}, false, {}, u"Login failed for user 'sa'."_s}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

using LoginRefusal = StandInTest;

// The driver lists the login failure (class 14) before the missing database (class 11).
TEST_F(LoginRefusal, ToAMissingDatabaseFailsNamingTheDatabase)
{
    OdbcConnection connection;
    // The credentials are right; only the database is unknown.
    EXPECT_EQ(connection.connect(server.odbcConnectionString(u"sa"_s, u"secret"_s, u"Нет"_s)), SQL_ERROR);
    const auto records = connection.diagnostics();
    // At least two records: 18456 for the login, then 4060 naming the database.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0].native, 18456);
    EXPECT_EQ(records[1].native, 4060);
    EXPECT_EQ(records[1].text, u"[FreeTDS][SQL Server]Cannot open database \"Нет\" requested by the login. The login failed."_s);
    EXPECT_EQ(server.loginCount(), 0);
}

TEST_F(LoginRefusal, ToAStoppedServerIsRefused)
{
    // Taken before stop, so the string holds the address the server was listening on.
    const QString connectionString = server.odbcConnectionString(u"sa"_s, u"secret"_s);
    server.stop();

    OdbcConnection connection;
    EXPECT_EQ(connection.connect(connectionString), SQL_ERROR);
    const auto records = connection.diagnostics();
    ASSERT_FALSE(records.empty());
    // 08S01 is the ODBC SQLSTATE for a communication link failure.
    EXPECT_EQ(records.front().state, u"08S01"_s);
    EXPECT_EQ(records.front().native, 20009);
}

} // namespace
} // namespace tds::test
