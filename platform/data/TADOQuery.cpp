#include "TADOQuery.h"

#include "BrowseMetadata.h"
#include "CommandText.h"
#include "EDatabaseError.h"
#include "OdbcStatement.h"
#include "ResultReader.h"
#include "TADOConnection.h"

#include <sqlext.h>

namespace data {

TADOQuery::~TADOQuery()
{
    SetConnection(nullptr);
}

void TADOQuery::SetConnection(TADOConnection* connection)
{
    if (connection_ == connection)
        return;
    Close();
    if (connection_)
        connection_->detach(this);
    connection_ = connection;
    if (connection_)
        connection_->attach(this);
}

void TADOQuery::SetSQLText(const QString& text)
{
    Close();
    sql_ = splitLines(text);
}

QString TADOQuery::CommandText() const
{
    const QString command = joinLines(sql_);
    return paramCheck_ ? parseParameters(command).text : command;
}

TADOConnection& TADOQuery::connectionForRun()
{
    if (!connection_)
        throw EDatabaseError(QStringLiteral("The query has no connection"));
    connection_->Open();
    connection_->clearErrors();
    return *connection_;
}

QString TADOQuery::commandToSend(TADOConnection& connection) const
{
    const QString command = joinLines(sql_);
    if (!paramCheck_)
        return command;
    ParsedCommand parsed = parseParameters(command);
    if (!parsed.parameterNames.isEmpty())
        connection.raise({QStringLiteral("Parameter object is improperly defined. Inconsistent or incomplete "
                                         "information was provided."),
                          0, {}});
    return parsed.text;
}

void TADOQuery::Open()
{
    Close();
    keyedTable_.reset();
    TADOConnection& connection = connectionForRun();
    const QString command = commandToSend(connection);
    // Tells the tables the result's records come from, for Delete(). Made before the statement, so that
    // it ends after the statement is freed, whether it failed or not.
    std::optional<BrowseMetadata> browse;
    if (connection.isSqlServer())
        browse.emplace(connection.handle());
    OdbcStatement statement(connection.handle());
    const SQLHSTMT handle = statement.handle();
    try {
        statement.setQueryTimeout(commandTimeout_);
        SQLRETURN rc = statement.executeDirect(command);
        SQLSMALLINT columns = 0;
        for (;;) {
            if (rc == SQL_NO_DATA)
                connection.raise({QStringLiteral("The command text does not return a result set"),
                                  NoResultNativeError, {}});
            if (!SQL_SUCCEEDED(rc))
                throw StatementFailure{rc};
            if (!SQL_SUCCEEDED(SQLNumResultCols(handle, &columns)))
                throw StatementFailure{SQL_ERROR};
            if (columns > 0)
                break;
            rc = SQLMoreResults(handle);
        }
        std::vector<FieldDef> fields = describeResult(handle, columns);
        RecordStore store = readAllRows(handle, fields, connection.isSqlServer());
        openOn(std::move(fields), std::move(store));
    } catch (const StatementFailure& failure) {
        connection.raiseDiagnostics(SQL_HANDLE_STMT, handle,
                                    QStringLiteral("The statement failed (ODBC return code %1)").arg(failure.code));
    }
}

int TADOQuery::ExecSQL()
{
    Close();
    TADOConnection& connection = connectionForRun();
    const QString command = commandToSend(connection);
    OdbcStatement statement(connection.handle());
    const SQLHSTMT handle = statement.handle();
    statement.setQueryTimeout(commandTimeout_);
    int affected = -1;
    for (SQLRETURN rc = statement.executeDirect(command); rc != SQL_NO_DATA; rc = SQLMoreResults(handle)) {
        if (!SQL_SUCCEEDED(rc))
            connection.raiseDiagnostics(SQL_HANDLE_STMT, handle,
                                        QStringLiteral("The statement failed (ODBC return code %1)").arg(rc));
        SQLLEN count = -1;
        if (SQL_SUCCEEDED(SQLRowCount(handle, &count)) && count >= 0)
            affected = std::max(affected, 0) + int(count);
    }
    return affected;
}

const KeyedTable& TADOQuery::keyedTable()
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (!keyedTable_) {
        TADOConnection& connection = connectionForRun();
        // Drivers trace the columns of a combined result to the first query's table, whose rows the key
        // values would then name.
        if (combinesQueries(CommandText()))
            connection.raise(
                {QStringLiteral("The record cannot be deleted: the result combines the rows of several queries."), 0, {}});
        std::vector<const TField*> fields;
        for (int i = 0; i < FieldCount(); ++i)
            fields.push_back(&Fields(i));
        KeyedTable keyed = findKeyedTable(connection, fields);
        // Drivers trace a view's columns to a table of its definition, which need not hold the record.
        if (!namesTable(CommandText(), keyed.table.table))
            connection.raise({QStringLiteral("The record cannot be deleted: the result does not name table %1")
                                  .arg(keyed.table.table),
                              0, {}});
        keyedTable_ = std::move(keyed);
    }
    return *keyedTable_;
}

void TADOQuery::CheckDelete()
{
    const KeyedTable& table = keyedTable();
    if (hasCurrent())
        checkKeyedRow(connectionForRun(), table, *this);
}

void TADOQuery::Delete()
{
    const KeyedTable& table = keyedTable();
    if (!hasCurrent())
        throw EDatabaseError(QStringLiteral("There is no current record to delete"));
    deleteKeyedRow(connectionForRun(), table, *this);
    removeCurrentRecord();
}

} // namespace data
