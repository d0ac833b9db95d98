/*
 * Opens and closes an ODBC connection from an OLE DB connection string and keeps the list of
 * queries attached to it. Open resolves the driver connect string, logs in with the time-out,
 * checks for SQL Server and applies its session setting. Open runs inside reporting, so a failure
 * fills Errors(). Close closes the attached queries before dropping the ODBC connection. The
 * destructor clears each query's back pointer.
 */
#include "TADOConnection.h"

#include "ConnectionString.h"
#include "OdbcConnection.h"
#include "OdbcDiagnostics.h"
#include "OdbcStatement.h"
#include "OdbcTarget.h"
#include "TADOQuery.h"

#include <algorithm>

namespace data {

namespace {

// Whichever driver reached it: the server's own name for itself.
bool reachesSqlServer(OdbcConnection& connection)
{
    return connection.dbmsName().startsWith(u"Microsoft SQL Server", Qt::CaseInsensitive);
}

// SQL Server's own providers lift the text size limit at login; without it long text arrives cut.
void applySqlServerSessionSettings(OdbcConnection& connection)
{
    OdbcStatement statement(connection);
    statement.executeDirect(QStringLiteral("SET TEXTSIZE 2147483647"));
}

OdbcTarget targetFor(const QString& connectionString)
{
    try {
        // A connection string error is rethrown as a FailedOperation so that reporting puts it in
        // Errors().
        return odbcTargetFor(data::ConnectionString(connectionString));
    } catch (const EDatabaseError& error) {
        failWith(error.message());
    }
}

} // namespace

TADOConnection::TADOConnection() = default;

TADOConnection::~TADOConnection()
{
    Close();
    // The queries can outlive the connection; a cleared back pointer keeps them from reaching a
    // destroyed object.
    for (TADOQuery* query : queries_)
        query->connection_ = nullptr;
}

void TADOConnection::SetConnectionString(const QString& text)
{
    if (Connected())
        throw EDatabaseError(QStringLiteral("Operation is not allowed when the object is open."));
    connectionString_ = text;
}

void TADOConnection::Open()
{
    if (Connected())
        return;
    reporting([&] {
        const OdbcTarget target = targetFor(connectionString_);
        // The connection stays local until login and session setup succeed, so a failure leaves
        // odbc_ empty and the object closed.
        auto odbc = std::make_unique<OdbcConnection>();
        if (connectionTimeout_ > 0)
            odbc->setLoginTimeout(connectionTimeout_);
        odbc->connect(target.driverConnectString);
        const bool sqlServer = reachesSqlServer(*odbc);
        if (sqlServer)
            applySqlServerSessionSettings(*odbc);
        odbc_ = std::move(odbc);
        sqlServer_ = sqlServer;
    });
}

void TADOConnection::Close()
{
    if (!Connected())
        return;
    // The loop walks a copy of the list, so it does not depend on queries_ staying unchanged while
    // queries close.
    for (TADOQuery* query : std::vector<TADOQuery*>(queries_))
        query->Close();
    odbc_.reset();
}

void TADOConnection::closeWhenLinkLost() noexcept
{
    // Runs inside reporting's catch, hence noexcept; dropping odbc_ makes Connected() false, so
    // the next run reopens.
    if (Connected() && connectionLost(odbc_->linkDead(), errors_))
        odbc_.reset();
}

QString TADOConnection::CurrentDatabase()
{
    return reporting([&] { return odbc().currentCatalog(); });
}

OdbcConnection& TADOConnection::odbc()
{
    if (!Connected())
        failWith(QStringLiteral("Operation is not allowed when the object is closed."));
    return *odbc_;
}

void TADOConnection::attach(TADOQuery* query)
{
    queries_.push_back(query);
}

void TADOConnection::detach(TADOQuery* query)
{
    queries_.erase(std::remove(queries_.begin(), queries_.end(), query), queries_.end());
}

} // namespace data
