/*
 * Lists the data sources and drivers that the ODBC driver manager reports as pickable entries. It
 * also opens short-lived ADO connections from an initialisation string, either to read the
 * server's database names or only to prove that the string connects. Each probe builds its own
 * connection, which ends when the function returns.
 */
#include "SourceProbe.h"

#include "data/OdbcEnvironment.h"
#include "data/TADOConnection.h"
#include "data/TADOQuery.h"

namespace datalink {

namespace {

// The login time-out for the dialog's own connections: long enough for a slow network, short enough
// that a wrong server name does not hold the dialog for minutes.
constexpr int ProbeTimeoutSeconds = 15;

// Each name becomes one entry, its title and its ODBC string both formed by putting the name in
// place of %1: a driver "X" gives "Driver={X};".
void collect(const QStringList& names, std::vector<OdbcSourceEntry>& entries, const QString& titleFormat,
             const QString& stringFormat)
{
    for (const QString& name : names)
        entries.push_back({titleFormat.arg(name), stringFormat.arg(name)});
}

} // namespace

// Data sources come first, then drivers, each in the order the environment reports them.
std::vector<OdbcSourceEntry> odbcSourceEntries()
{
    const data::OdbcEnvironment& environment = data::OdbcEnvironment::current();
    std::vector<OdbcSourceEntry> entries;
    collect(environment.dataSourceNames(), entries, QStringLiteral("Источник данных: %1"),
            QStringLiteral("DSN=%1;"));
    collect(environment.driverNames(), entries, QStringLiteral("Драйвер: %1"), QStringLiteral("Driver={%1};"));
    return entries;
}

namespace {

void openProbe(data::TADOConnection& connection, const QString& initializationString)
{
    connection.SetConnectionString(initializationString);
    // The time-out is set before Open() so that it governs this login.
    connection.SetConnectionTimeout(ProbeTimeoutSeconds);
    connection.Open();
}

} // namespace

QStringList databaseNames(const QString& initializationString)
{
    data::TADOConnection connection;
    openProbe(connection, initializationString);
    data::TADOQuery query;
    query.SetConnection(&connection);
    // The master..sysdatabases catalogue is a SQL Server one, so the string must reach such a
    // server.
    query.SetSQLText(QStringLiteral("select name from master..sysdatabases order by name"));
    query.Open();
    QStringList names;
    // Walks the rows from the first until Eof, so an empty result gives an empty list.
    for (query.First(); !query.Eof(); query.Next())
        names << query.FieldByName(QStringLiteral("name")).AsString();
    return names;
}

// Any failure comes out of Open(); on success the connection is simply dropped.
void testConnectionString(const QString& initializationString)
{
    data::TADOConnection connection;
    openProbe(connection, initializationString);
}

} // namespace datalink
