/*
 * Runs a query's SQL on its connection, either reading the first rowset into the dataset's records
 * or executing it as a command. Each run closes the query, opens the connection if needed and
 * wraps its work in the connection's reporting. Deleting first finds the result's keyed base table
 * once per opened result and caches it in keyedTable_. It uses that table to check and delete the
 * current row on the server, and then removes the row from the local records.
 */
#include "TADOQuery.h"

#include "BrowseMetadata.h"
#include "CommandText.h"
#include "EDatabaseError.h"
#include "OdbcStatement.h"
#include "ResultReader.h"
#include "TADOConnection.h"

namespace data {

TADOQuery::~TADOQuery()
{
    SetConnection(nullptr);
}

void TADOQuery::SetConnection(TADOConnection* connection)
{
    // Setting a different connection closes the query and moves it from the old connection's list
    // to the new one.
    if (connection_ == connection)
        return;
    Close();
    if (connection_)
        connection_->detach(this);
    connection_ = connection;
    if (connection_)
        connection_->attach(this);
}

void TADOQuery::SetSQLText(const QString& text, SQLLines lines)
{
    Close();
    sql_ = lines == SQLLines::SplitAtBreaks ? splitLines(text) : QStringList{text};
}

QString TADOQuery::CommandText() const
{
    return parseParameters(joinLines(sql_)).text;
}

TADOConnection& TADOQuery::connectionForRun()
{
    if (!connection_)
        throw EDatabaseError(QStringLiteral("The query has no connection"));
    // Opening an open connection does nothing, so every run can call this.
    connection_->Open();
    return *connection_;
}

QString TADOQuery::commandToSend() const
{
    ParsedCommand parsed = parseParameters(joinLines(sql_));
    // A placeholder left after parsing can never receive a value, so the run fails here before the
    // driver sees anything.
    if (!parsed.parameterNames.isEmpty())
        failWith(QStringLiteral("Parameter object is improperly defined. Inconsistent or incomplete information was "
                                "provided."));
    return parsed.text;
}

void TADOQuery::Open()
{
    Close();
    // Dropped so that the keyed table found for the previous result is never used with the new
    // one.
    keyedTable_.reset();
    TADOConnection& connection = connectionForRun();
    connection.reporting([&] {
        const QString command = commandToSend();
        // Tells the tables the result's records come from, for Delete(). Made before the statement, so that
        // it ends after the statement is freed, whether it failed or not.
        std::optional<BrowseMetadata> browse;
        if (browseBaseTables_ && connection.isSqlServer())
            browse.emplace(connection.odbc());
        OdbcStatement statement(connection.odbc());
        statement.setQueryTimeout(commandTimeout_);
        bool result = statement.executeDirect(command);
        int columns = 0;
        // Results with no columns, such as the counts of statements before a SELECT, are skipped.
        // When no results are left, moreResults returns false and the failure carries
        // NoResultNativeError.
        for (;;) {
            if (!result)
                failWith(QStringLiteral("The command text does not return a result set"), NoResultNativeError);
            columns = statement.resultColumnCount();
            if (columns > 0)
                break;
            result = statement.moreResults();
        }
        std::vector<FieldDef> fields = describeResult(statement, columns);
        // Only SQL Server's drivers are taken to keep values within declared sizes, which is what
        // allows bound reads.
        RecordStore store = readAllRows(statement, fields, connection.isSqlServer());
        openOn(std::move(fields), std::move(store));
    });
}

int TADOQuery::ExecSQL()
{
    Close();
    TADOConnection& connection = connectionForRun();
    return connection.reporting([&] {
        const QString command = commandToSend();
        OdbcStatement statement(connection.odbc());
        statement.setQueryTimeout(commandTimeout_);
        int affected = -1;
        // Only results that report a count are added, starting from 0 at the first one: counts -1,
        // 3, 2 give 5, and all -1 leaves -1.
        for (bool result = statement.executeDirect(command); result; result = statement.moreResults())
            if (const qint64 count = statement.rowCount(); count >= 0)
                affected = std::max(affected, 0) + int(count);
        return affected;
    });
}

const KeyedTable& TADOQuery::keyedTable()
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    // Found on first use. If the search fails, keyedTable_ stays empty and the next call searches
    // again.
    if (!keyedTable_) {
        TADOConnection& connection = connectionForRun();
        keyedTable_ = connection.reporting([&] {
            // Drivers trace the columns of a combined result to the first query's table, whose rows the key
            // values would then name.
            if (combinesQueries(CommandText()))
                failWith(QStringLiteral("The record cannot be deleted: the result combines the rows of several "
                                        "queries."));
            std::vector<const TField*> fields;
            for (int i = 0; i < FieldCount(); ++i)
                fields.push_back(&Fields(i));
            KeyedTable keyed = findKeyedTable(connection.odbc(), fields);
            // Drivers trace a view's columns to a table of its definition, which need not hold the record.
            if (!namesTable(CommandText(), keyed.table.table))
                failWith(QStringLiteral("The record cannot be deleted: the result does not name table %1")
                             .arg(keyed.table.table));
            return keyed;
        });
    }
    return *keyedTable_;
}

void TADOQuery::CheckDelete()
{
    const KeyedTable& table = keyedTable();
    // With no current record the result is still checked for deletability, but no row is checked.
    if (hasCurrent())
        connectionForRun().reporting([&] { checkKeyedRow(table, *this); });
}

void TADOQuery::Delete()
{
    const KeyedTable& table = keyedTable();
    if (!hasCurrent())
        throw EDatabaseError(QStringLiteral("There is no current record to delete"));
    TADOConnection& connection = connectionForRun();
    connection.reporting([&] { deleteKeyedRow(connection.odbc(), table, *this); });
    // The record leaves the local set only after the server delete succeeded, since reporting
    // rethrows on failure.
    removeCurrentRecord();
}

} // namespace data
