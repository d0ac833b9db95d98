/*
 * Reads the lists for the drop-downs through one shared query: each reader closes it, gives it a
 * statement and opens it. readColumn walks from the first row to past the last, gathering one
 * field's text per row, so the query stays open at its end; readCurrentDatabase takes one value
 * from the first row and then closes the query.
 */
#include "ServerLists.h"

#include "data/TADOQuery.h"

namespace {

void openOn(data::TADOQuery& query, const QString& statement)
{
    query.Close();
    query.SetSQLText(statement);
    query.Open();
}

QStringList readColumn(data::TADOQuery& query, const QString& statement, const QString& fieldName)
{
    openOn(query, statement);
    const data::TField& field = query.FieldByName(fieldName);
    QStringList texts;
    for (query.First(); !query.Eof(); query.Next())
        texts.append(field.AsString());
    return texts;
}

} // namespace

QString readCurrentDatabase(data::TADOQuery& query)
{
    openOn(query, QStringLiteral("select db_name() as CurDb"));
    const QString name = query.FieldByName(QStringLiteral("CurDb")).AsString();
    query.Close();
    return name;
}

QStringList readDatabaseNames(data::TADOQuery& query)
{
    return readColumn(query, QStringLiteral("SELECT [name] FROM master..sysdatabases"), QStringLiteral("name"));
}

QStringList readTableNames(data::TADOQuery& query)
{
    return readColumn(query, QStringLiteral("select TABLE_NAME from INFORMATION_SCHEMA.TABLES order by Table_Name asc"),
                      QStringLiteral("TABLE_NAME"));
}
