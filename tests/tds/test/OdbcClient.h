#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include <sql.h>
#include <sqlext.h>

// Plain ODBC through the wide API, as thin as the tests need: each call returns the driver's own
// return code, and diagnostics are read back as they are.
namespace tds::test {

struct Diagnostic {
    QString state;
    SQLINTEGER native = 0;
    QString text;
};

struct ColumnDescription {
    QString name;
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
};

using TextRow = std::vector<std::optional<QString>>;

class OdbcConnection {
public:
    OdbcConnection();
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    SQLRETURN connect(const QString& connectionString);
    std::vector<Diagnostic> diagnostics() const;
    QString currentCatalog() const;
    SQLRETURN setAutocommit(bool on);
    // SQL_COMMIT or SQL_ROLLBACK.
    SQLRETURN endTransaction(SQLSMALLINT completion);
    SQLHDBC handle() const { return connection_; }

private:
    SQLHENV environment_ = SQL_NULL_HENV;
    SQLHDBC connection_ = SQL_NULL_HDBC;
    bool connected_ = false;
};

class OdbcStatement {
public:
    explicit OdbcStatement(OdbcConnection& connection);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    SQLRETURN execute(const QString& sql);
    // SQLBindParameter for an input parameter, as it stands; the value must outlive the execution.
    SQLRETURN bind(SQLUSMALLINT number, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size, SQLPOINTER value,
                   SQLLEN bufferLength, SQLLEN* indicator);
    // SQLPrimaryKeys; an empty part is passed as no value.
    SQLRETURN primaryKeys(const QString& catalog, const QString& schema, const QString& table);
    SQLRETURN setQueryTimeout(SQLULEN seconds);
    SQLSMALLINT columnCount();
    ColumnDescription describe(SQLUSMALLINT column);
    // A text attribute of a result column (SQL_DESC_BASE_TABLE_NAME, ...).
    QString columnText(SQLUSMALLINT column, SQLUSMALLINT attribute);
    SQLRETURN fetch();
    // A column of the current row read in small pieces; nothing for NULL.
    std::optional<QString> text(SQLUSMALLINT column);
    std::optional<QByteArray> bytes(SQLUSMALLINT column);
    // The remaining rows of the current result as text, at most maxRows of them.
    std::vector<TextRow> fetchAllText(std::size_t maxRows = 10000);
    SQLRETURN moreResults();
    SQLRETURN closeCursor();
    SQLLEN rowCount();
    std::vector<Diagnostic> diagnostics() const;

private:
    SQLHSTMT statement_ = SQL_NULL_HSTMT;
};

QString fromWide(const SQLWCHAR* text, std::size_t length);

} // namespace tds::test
