#pragma once

#include "TADOError.h"

#include <QString>
#include <sql.h>
#include <vector>

namespace data {

class TADOQuery;

// A connection to a database, opened from an OLE DB connection string (see OdbcTarget for how the
// providers map to ODBC drivers). Opening never prompts. Every failing operation of the connection or of
// a query on it refills Errors() with its diagnostics and throws EDatabaseError with the first one's text.
class TADOConnection {
public:
    TADOConnection();
    ~TADOConnection();
    TADOConnection(const TADOConnection&) = delete;
    TADOConnection& operator=(const TADOConnection&) = delete;

    const QString& ConnectionString() const { return connectionString_; }
    // Only while closed; throws EDatabaseError on an open connection.
    void SetConnectionString(const QString& text);

    // The login time-out in seconds (0: the driver's own); 15 as in ADO.
    int ConnectionTimeout() const { return connectionTimeout_; }
    void SetConnectionTimeout(int seconds) { connectionTimeout_ = seconds; }

    // Opening an open connection does nothing.
    void Open();
    // Closes every query on the connection first. Closing a closed connection does nothing.
    void Close();
    bool Connected() const { return handle_ != SQL_NULL_HDBC; }

    // The diagnostics of the last failing operation; cleared when an operation starts.
    const std::vector<TADOError>& Errors() const { return errors_; }

    // The connection's current database, as the driver keeps it.
    QString CurrentDatabase();

    SQLHDBC handle() const { return handle_; }
    // True while connected to SQL Server through one of its providers.
    bool isSqlServer() const { return Connected() && sqlServer_; }

    // For the data-access layer's operations on the connection: each makes the error list what failed and
    // throws EDatabaseError with the first one's text.
    [[noreturn]] void raise(TADOError error);
    // Takes the handle's diagnostic records as the error list; `fallback` describes the failure when the
    // driver left none.
    [[noreturn]] void raiseDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QString& fallback);

private:
    friend class TADOQuery;

    void clearErrors() { errors_.clear(); }
    void requireOpen();
    void applySqlServerSessionSettings();
    void freeHandle();

    void attach(TADOQuery* query);
    void detach(TADOQuery* query);

    QString connectionString_;
    int connectionTimeout_ = 15;
    SQLHDBC handle_ = SQL_NULL_HDBC;
    bool sqlServer_ = false;
    std::vector<TADOError> errors_;
    std::vector<TADOQuery*> queries_;
};

} // namespace data
