#include "StandInTest.h"
#include "data/EDatabaseError.h"
#include "data/OdbcDiagnostics.h"
#include "support/QtPrinters.h"

#include <QStringList>

#include <functional>

using namespace Qt::StringLiterals;
using namespace data;

namespace {

struct LossCase {
    const char* name;
    // Empty when the driver gives no answer about the link, so that only the states decide.
    std::optional<bool> linkDead;
    QStringList states;
    bool lost;
};

void PrintTo(const LossCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConnectionLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(ConnectionLoss, FollowsTheDriverOrElseAConnectionState)
{
    std::vector<TADOError> diagnostics;
    // Each state becomes one diagnostic record, in order, so that later records are checked as
    // well as the first.
    for (const QString& state : GetParam().states)
        diagnostics.push_back({u"text"_s, 0, state});
    EXPECT_EQ(connectionLost(GetParam().linkDead, diagnostics), GetParam().lost);
}

// The driver's answer wins even against 08004 or 08S01. Without it, 08S01 or 08001 in any record
// means lost, while 42S02, the warning 01000 or no record at all does not.
INSTANTIATE_TEST_SUITE_P(
    Table, ConnectionLoss,
    ::testing::Values(LossCase{"DriverSaysDead", true, {u"01000"_s}, true},
                      LossCase{"DriverSaysDeadWithoutDiagnostics", true, {}, true},
                      LossCase{"DriverSaysAliveDespite08004", false, {u"08004"_s}, false},
                      LossCase{"DriverSaysAliveDespite08S01", false, {u"08S01"_s}, false},
                      LossCase{"UntoldLinkFailure", std::nullopt, {u"08S01"_s}, true},
                      LossCase{"UntoldConnectionStateInALaterRecord", std::nullopt, {u"42000"_s, u"08001"_s}, true},
                      LossCase{"UntoldStatementError", std::nullopt, {u"42S02"_s}, false},
                      LossCase{"UntoldWarningOnly", std::nullopt, {u"01000"_s}, false},
                      LossCase{"UntoldWithoutDiagnostics", std::nullopt, {}, false}),
    [](const ::testing::TestParamInfo<LossCase>& paramInfo) { return std::string(paramInfo.param.name); });

const tds::Column idColumn{u"id"_s, tds::ColumnType::Int};

// What the server does to one statement on an open connection, the state the driver reports (empty: not
// checked), and whether the connection survives it.
struct FailureCase {
    const char* name;
    QString state;
    std::function<void(tds::StandInServer&)> script;
    bool staysOpen;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailingStatement : public StandInTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailingStatement, ClosesTheConnectionOnlyWhenTheLinkIsLost)
{
    // The answer for "select one" is registered first, so that the reopen at the end has a
    // statement the server can answer whatever the script did.
    server.answer(u"select one"_s, tds::Reply{{tds::ResultSet{{idColumn}, {{qint64(1)}}}}});
    // Opening up front makes the failure hit an open link and starts loginCount at one.
    connection.Open();
    GetParam().script(server);

    query.SetSQLText(u"failing"_s);
    EXPECT_THROW(query.Open(), EDatabaseError);
    ASSERT_FALSE(connection.Errors().empty());
    // An empty expected state skips this check, as in the restart case.
    if (!GetParam().state.isEmpty()) {
        EXPECT_EQ(connection.Errors().front().SQLState, GetParam().state);
    }
    EXPECT_EQ(connection.Connected(), GetParam().staysOpen);
    EXPECT_FALSE(query.Active());

    // A closed connection is opened again by the next statement.
    query.SetSQLText(u"select one"_s);
    query.Open();
    EXPECT_EQ(query.Fields(0).AsString(), u"1"_s);
    // One login means the failure left the link in use. Two means the failure closed it and the
    // next Open logged in again.
    EXPECT_EQ(server.loginCount(), GetParam().staysOpen ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    StandIn, FailingStatement,
    ::testing::Values(
        FailureCase{"LinkDroppedInTheMiddleOfAResult", u"01000"_s,
                    [](tds::StandInServer& server) {
                        // With 100000 rows and the link dropped after 10, the loss happens while
                        // the result is still being read.
                        tds::GeneratedResultSet many{{idColumn}, 100000,
                                                     [](std::uint64_t index, tds::Row& row) { row[0] = qint64(index); }};
                        tds::Reply dropping{{many}};
                        dropping.dropLinkAfterRows = 10;
                        // The expected first state is only the warning 01000, yet the connection
                        // must close, as in the DriverSaysDead row of the table above.
                        server.answer(u"failing"_s, dropping);
                    },
                    false},
        FailureCase{"ServerRestartedBetweenStatements", {},
                    [](tds::StandInServer& server) {
                        // Restarting on the same port keeps the connection string valid while the
                        // old link is gone, so the next statement meets a dead link on a live
                        // server.
                        const quint16 port = server.port();
                        server.stop();
                        ASSERT_TRUE(server.start(port));
                    },
                    false},
        FailureCase{"ServerError", u"42S02"_s,
                    [](tds::StandInServer& server) {
                        server.answer(u"failing"_s,
                                      tds::Reply{tds::ServerError{208, 1, 16, u"Invalid object name 'failing'."_s}});
                    },
                    true},
        FailureCase{"MissingDatabase", u"08004"_s,
                    [](tds::StandInServer& server) {
                        // Although 08004 is a connection-class state, the connection must stay
                        // open, as in the DriverSaysAliveDespite08004 row.
                        server.answer(u"failing"_s,
                                      tds::Reply{tds::ServerError{911, 1, 16, u"Database 'x' does not exist."_s}});
                    },
                    true}),
    [](const ::testing::TestParamInfo<FailureCase>& paramInfo) { return std::string(paramInfo.param.name); });

using LostLink = StandInTest;

TEST_F(LostLink, TheOtherQueriesKeepTheirRecords)
{
    server.answer(u"select one"_s, tds::Reply{{tds::ResultSet{{idColumn}, {{qint64(1)}}}}});
    query.SetSQLText(u"select one"_s);
    query.Open();
    const quint16 port = server.port();
    server.stop();
    ASSERT_TRUE(server.start(port));

    // The other query shares the connection whose link died in the restart. Its failure closes the
    // connection, yet the query opened earlier stays active with its fetched row.
    TADOQuery other;
    other.SetConnection(&connection);
    other.SetSQLText(u"select one"_s);
    EXPECT_THROW(other.Open(), EDatabaseError);
    EXPECT_FALSE(connection.Connected());
    ASSERT_TRUE(query.Active());
    EXPECT_EQ(query.Fields(0).AsString(), u"1"_s);
}

} // namespace
