#pragma once

#include "data/TADOConnection.h"
#include "data/TADOQuery.h"
#include "support/TestOdbcEnvironment.h"

#include <QTemporaryDir>

// A fresh database file through the SQLite ODBC driver, reached the way a user's MSDASQL string reaches
// it, with a query on its connection.
class SqliteDatabase {
public:
    explicit SqliteDatabase(const QString& fileName = QStringLiteral("test.db"))
    {
        useOdbcEnvironment();
        connection.SetConnectionString(connectionString(directory.filePath(fileName)));
        query.SetConnection(&connection);
    }

    static QString connectionString(const QString& file)
    {
        return QStringLiteral("Provider=MSDASQL.1;Extended Properties=\"Driver=SQLite3;Database=%1\"").arg(file);
    }

    // Runs a command on the connection; `query` stays as it is.
    void exec(const QString& sql)
    {
        data::TADOQuery command;
        command.SetConnection(&connection);
        command.SetSQLText(sql);
        command.ExecSQL();
    }

    void open(const QString& sql)
    {
        query.SetSQLText(sql);
        query.Open();
    }

    // The bookmark of the record at a position from 1; the query stays where it was.
    QString bookmarkOf(int recNo)
    {
        const QString current = query.Bookmark();
        query.SetRecNo(recNo);
        const QString bookmark = query.Bookmark();
        query.GotoBookmark(current);
        return bookmark;
    }

    QTemporaryDir directory;
    data::TADOConnection connection;
    data::TADOQuery query;
};
