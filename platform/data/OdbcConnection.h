#pragma once

#include <QString>
#include <sql.h>

#include <optional>

namespace data {

// One ODBC connection of the process's environment: allocated with the object, connected once, and
// disconnected and freed with it. Every failing call throws FailedOperation with the driver's diagnostics.
class OdbcConnection {
public:
    OdbcConnection();
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    // Seconds; before connecting. A driver that only puts a value of its own in its place is not refused.
    void setLoginTimeout(int seconds);
    // Never prompts.
    void connect(const QString& driverConnectString);

    // The product name of the database the connection reached (SQL_DBMS_NAME); empty when the driver does
    // not tell.
    QString dbmsName();
    // The database the connection is in (SQL_ATTR_CURRENT_CATALOG).
    QString currentCatalog();
    // The character that quotes identifiers (SQL_IDENTIFIER_QUOTE_CHAR); empty when the driver quotes none.
    QString identifierQuoteCharacter();
    // Whether the driver knows the link to the server to be gone (SQL_ATTR_CONNECTION_DEAD); nothing when
    // it cannot tell.
    std::optional<bool> linkDead() noexcept;

    void setAutoCommit(bool on);
    void commit();
    // Never throws: what a rollback or the automatic commit cannot undo has no one to be reported to.
    void rollbackAndAutoCommit() noexcept;

private:
    friend class OdbcStatement;

    QString infoText(SQLUSMALLINT infoType);

    SQLHDBC handle_ = SQL_NULL_HDBC;
    bool connected_ = false;
};

// Automatic commit off for the object's life; what is not committed is rolled back at its end.
class OdbcTransaction {
public:
    explicit OdbcTransaction(OdbcConnection& connection) : connection_(connection) { connection_.setAutoCommit(false); }
    ~OdbcTransaction() { connection_.rollbackAndAutoCommit(); }
    OdbcTransaction(const OdbcTransaction&) = delete;
    OdbcTransaction& operator=(const OdbcTransaction&) = delete;

    void commit() { connection_.commit(); }

private:
    OdbcConnection& connection_;
};

} // namespace data
