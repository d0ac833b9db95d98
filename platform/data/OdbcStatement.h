#pragma once

#include "ColumnDescription.h"
#include "ValueForms.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sql.h>

#include <variant>

namespace data {

class OdbcConnection;

// An input parameter's value, kept where the driver reads it until the statement has run.
struct OdbcParameter {
    std::variant<qint64, double, Guid, QString, QByteArray> value;
    SQLLEN length = 0;
};

// One ODBC statement on a connection, freed with the object. Every failing call throws FailedOperation
// with the statement's diagnostics.
class OdbcStatement {
public:
    explicit OdbcStatement(OdbcConnection& connection);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    // Seconds; 0 waits for ever. A driver that only puts a value of its own in its place is not refused.
    void setQueryTimeout(int seconds);
    // Binds an input parameter, numbered from 1; the parameter must stay where it is until the statement
    // has run.
    void bindParameter(int number, OdbcParameter& parameter);

    // Runs the text. False when it produced no result at all (SQL_NO_DATA).
    bool executeDirect(const QString& text);
    // Moves to the next result; false when there is none.
    bool moreResults();
    // The columns of the current result; 0 for a result that is no rowset.
    int resultColumnCount();
    // The rows the current result affected; -1 when the driver counts none.
    qint64 rowCount();
    // A column of the current result, numbered from 1.
    ColumnDescription describeColumn(int number);

    // A buffer the driver fills with a column's value on each fetch, until unbindColumns().
    void bindColumn(int number, SQLSMALLINT cType, void* buffer, SQLLEN bytes, SQLLEN* indicator);
    void unbindColumns();
    // Moves to the next row of the current result; false past the last one.
    bool fetch();
    // A column's value in the current row, or its next part for text and binary values that do not fit;
    // false once every part has been read.
    bool getData(int number, SQLSMALLINT cType, void* buffer, SQLLEN bytes, SQLLEN* indicator);

    // The primary key's columns of a table, in key order; a part of the name that is empty is left out of
    // the search.
    QStringList primaryKeyColumns(const QString& catalog, const QString& schema, const QString& table);

    // Throws FailedOperation with the diagnostics of the statement's last call.
    [[noreturn]] void fail(const QString& fallback) const;

private:
    void check(SQLRETURN rc) const;

    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

} // namespace data
