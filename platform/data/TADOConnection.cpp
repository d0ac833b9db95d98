#include "TADOConnection.h"

#include "ConnectionString.h"
#include "EDatabaseError.h"
#include "OdbcDiagnostics.h"
#include "OdbcEnvironment.h"
#include "OdbcStatement.h"
#include "OdbcTarget.h"
#include "TADOQuery.h"

#include <sqlext.h>

#include <algorithm>

namespace data {

namespace {

[[noreturn]] void raiseList(std::vector<TADOError>& target, std::vector<TADOError> errors, const QString& fallback)
{
    if (errors.empty())
        errors.push_back({fallback, 0, {}});
    target = std::move(errors);
    throw EDatabaseError(target.front().Description);
}

} // namespace

TADOConnection::TADOConnection() = default;

TADOConnection::~TADOConnection()
{
    Close();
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
    clearErrors();
    OdbcTarget target;
    try {
        target = odbcTargetFor(data::ConnectionString(connectionString_));
    } catch (const EDatabaseError& error) {
        raise({error.message(), 0, {}});
    }

    SQLHDBC handle = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, OdbcEnvironment::current().handle(), &handle)))
        raise({QStringLiteral("Cannot allocate an ODBC connection"), 0, {}});
    if (connectionTimeout_ > 0)
        SQLSetConnectAttrW(handle, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(connectionTimeout_)), 0);
    const QString& odbc = target.driverConnectString;
    const SQLRETURN rc = SQLDriverConnectW(
        handle, nullptr, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(odbc.utf16())),
        SQLSMALLINT(odbc.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        std::vector<TADOError> errors = odbcDiagnostics(SQL_HANDLE_DBC, handle);
        SQLFreeHandle(SQL_HANDLE_DBC, handle);
        raiseList(errors_, std::move(errors), QStringLiteral("The connection could not be opened"));
    }
    handle_ = handle;
    sqlServer_ = target.sqlServer;
    if (target.sqlServer)
        applySqlServerSessionSettings();
}

// SQL Server's own providers lift the text size limit at login; without it long text arrives cut.
void TADOConnection::applySqlServerSessionSettings()
{
    std::vector<TADOError> errors;
    {
        // The statement is freed before the connection it belongs to.
        OdbcStatement statement(handle_);
        const SQLRETURN rc = statement.executeDirect(QStringLiteral("SET TEXTSIZE 2147483647"));
        if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
            return;
        errors = odbcDiagnostics(SQL_HANDLE_STMT, statement.handle());
    }
    freeHandle();
    raiseList(errors_, std::move(errors), QStringLiteral("The session settings could not be applied"));
}

void TADOConnection::Close()
{
    if (!Connected())
        return;
    for (TADOQuery* query : std::vector<TADOQuery*>(queries_))
        query->Close();
    freeHandle();
}

void TADOConnection::freeHandle()
{
    SQLDisconnect(handle_);
    SQLFreeHandle(SQL_HANDLE_DBC, handle_);
    handle_ = SQL_NULL_HDBC;
}

QString TADOConnection::CurrentDatabase()
{
    requireOpen();
    SQLWCHAR name[512] = {};
    SQLINTEGER length = 0;
    const SQLRETURN rc = SQLGetConnectAttrW(handle_, SQL_ATTR_CURRENT_CATALOG, name, sizeof name, &length);
    if (!SQL_SUCCEEDED(rc))
        raiseDiagnostics(SQL_HANDLE_DBC, handle_, QStringLiteral("The current database could not be read"));
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name));
}

void TADOConnection::requireOpen()
{
    if (!Connected())
        raise({QStringLiteral("Operation is not allowed when the object is closed."), 0, {}});
}

void TADOConnection::raise(TADOError error)
{
    raiseList(errors_, {std::move(error)}, {});
}

void TADOConnection::raiseDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QString& fallback)
{
    raiseList(errors_, odbcDiagnostics(handleType, handle), fallback);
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
