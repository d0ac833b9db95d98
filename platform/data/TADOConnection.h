#pragma once

#include "EDatabaseError.h"
#include "TADOError.h"

#include <QString>
#include <memory>
#include <vector>

namespace data {

class OdbcConnection;
class TADOQuery;

// A connection to a database, opened from an OLE DB connection string (see OdbcTarget for how the
// providers map to ODBC drivers). Opening never prompts. Every failing operation of the connection or of
// a query on it refills Errors() with its diagnostics and throws EDatabaseError with their failureText().
// A failure that lost the link to the server (see connectionLost in OdbcDiagnostics.h) leaves the
// connection closed, so that whoever reconnects a closed connection reconnects it; its queries keep the
// records they hold.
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
    void SetConnectionTimeout(int seconds) { connectionTimeout_ = seconds; }

    // Opening an open connection does nothing.
    void Open();
    // Closes every query on the connection first. Closing a closed connection does nothing.
    void Close();
    bool Connected() const { return odbc_ != nullptr; }

    // The diagnostics of the last failing operation; cleared when an operation starts.
    const std::vector<TADOError>& Errors() const { return errors_; }

    // The connection's current database, as the driver keeps it.
    QString CurrentDatabase();

private:
    friend class TADOQuery;

    // Runs an operation on the connection: the error list is cleared first, and a FailedOperation becomes
    // the list and an EDatabaseError with its text, after a lost link has been let go.
    template <class Operation>
    decltype(auto) reporting(Operation operation)
    {
        errors_.clear();
        try {
            return operation();
        } catch (FailedOperation& failure) {
            errors_ = std::move(failure.errors);
            closeWhenLinkLost();
            throw EDatabaseError(failureText(errors_));
        }
    }
    void closeWhenLinkLost() noexcept;

    OdbcConnection& odbc();
    // True while connected to SQL Server, through whichever provider.
    bool isSqlServer() const { return Connected() && sqlServer_; }

    void attach(TADOQuery* query);
    void detach(TADOQuery* query);

    QString connectionString_;
    int connectionTimeout_ = 15;
    std::unique_ptr<OdbcConnection> odbc_;
    bool sqlServer_ = false;
    std::vector<TADOError> errors_;
    std::vector<TADOQuery*> queries_;
};

} // namespace data
