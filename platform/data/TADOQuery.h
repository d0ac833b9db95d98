#pragma once

#include "KeyedRowDeletion.h"
#include "TDataSet.h"

#include <QStringList>
#include <optional>

namespace data {

class TADOConnection;

// How a text becomes the query's lines.
enum class SQLLines {
    // Split at every CR, LF and CR LF: text as the user typed it.
    SplitAtBreaks,
    // One line, whatever line breaks it holds: a statement the program built, whose names and values must
    // reach the server as they are.
    AsOneLine,
};

// A statement on a connection, opened as a client-side rowset or executed as a command.
//
// The SQL is kept as lines; the command sent is each line followed by CR LF, passed through parameter
// parsing (see CommandText.h). Parameters never get values, so a statement with a placeholder in it fails
// before anything is sent, with ADO's error for a parameter without a value (drivers do not agree on it:
// FreeTDS runs some such statements with the "?" in them).
//
// Errors go to the connection's Errors list, and the failing operation throws EDatabaseError with their
// failureText().
class TADOQuery : public TDataSet {
public:
    TADOQuery() = default;
    ~TADOQuery() override;

    TADOConnection* Connection() const { return connection_; }
    void SetConnection(TADOConnection* connection);

    const QStringList& SQL() const { return sql_; }
    // Closes the query and keeps the text as its lines.
    void SetSQLText(const QString& text, SQLLines lines = SQLLines::SplitAtBreaks);
    // The text the driver gets.
    QString CommandText() const;

    // Seconds; 0 waits for ever.
    void SetCommandTimeout(int seconds) { commandTimeout_ = seconds; }

    // On SQL Server, whether Open() runs the statement in browse mode (see BrowseMetadata.h), so that the
    // result's columns name the tables they come from, as Delete() needs. The statement itself is sent as it
    // stands. Off unless set: it costs two more round trips.
    void SetBrowseBaseTables(bool on) { browseBaseTables_ = on; }

    // Runs the statement and reads every row of its first rowset into memory. Results before it that are
    // no rowsets are passed over and results after it are discarded. When no result is a rowset the query
    // stays closed and the first error has NativeError 265929. A closed connection is opened first.
    void Open();
    // Runs the statement as a command, reading no rows; every result is walked so that an error anywhere
    // in it is reported. Returns the rows affected (-1 when no result counted any).
    int ExecSQL();

    // A record can be deleted when the result is rows of one table and holds that table's primary key
    // (see KeyedRowDeletion.h); the delete runs on the query's connection.
    void CheckDelete() override;
    void Delete() override;

private:
    friend class TADOConnection;

    TADOConnection& connectionForRun();
    QString commandToSend() const;
    const KeyedTable& keyedTable();

    TADOConnection* connection_ = nullptr;
    QStringList sql_;
    int commandTimeout_ = 30;
    bool browseBaseTables_ = false;
    // Found on the first delete of each result.
    std::optional<KeyedTable> keyedTable_;
};

} // namespace data
