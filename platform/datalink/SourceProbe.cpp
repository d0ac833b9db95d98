#include "SourceProbe.h"

#include "data/OdbcEnvironment.h"
#include "data/TADOConnection.h"
#include "data/TADOQuery.h"

#include <sqlext.h>

namespace datalink {

namespace {

// The login time-out for the dialog's own connections: long enough for a slow network, short enough
// that a wrong server name does not hold the dialog for minutes.
constexpr int ProbeTimeoutSeconds = 15;

template <class Next>
void collect(Next next, std::vector<OdbcSourceEntry>& entries, const QString& titleFormat,
             const QString& stringFormat)
{
    SQLWCHAR name[256];
    SQLWCHAR description[512];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(next(direction, name, SQLSMALLINT(std::size(name)), &nameLength, description,
                              SQLSMALLINT(std::size(description)), &descriptionLength))) {
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(name));
        entries.push_back({titleFormat.arg(text), stringFormat.arg(text)});
        direction = SQL_FETCH_NEXT;
    }
}

} // namespace

std::vector<OdbcSourceEntry> odbcSourceEntries()
{
    const SQLHENV environment = data::OdbcEnvironment::current().handle();
    std::vector<OdbcSourceEntry> entries;
    collect([environment](SQLUSMALLINT direction, SQLWCHAR* name, SQLSMALLINT nameSize, SQLSMALLINT* nameLength,
                          SQLWCHAR* description, SQLSMALLINT descriptionSize, SQLSMALLINT* descriptionLength) {
                return SQLDataSourcesW(environment, direction, name, nameSize, nameLength, description,
                                       descriptionSize, descriptionLength);
            },
            entries, QStringLiteral("Источник данных: %1"), QStringLiteral("DSN=%1;"));
    collect([environment](SQLUSMALLINT direction, SQLWCHAR* name, SQLSMALLINT nameSize, SQLSMALLINT* nameLength,
                          SQLWCHAR* attributes, SQLSMALLINT attributesSize, SQLSMALLINT* attributesLength) {
                return SQLDriversW(environment, direction, name, nameSize, nameLength, attributes, attributesSize,
                                   attributesLength);
            },
            entries, QStringLiteral("Драйвер: %1"), QStringLiteral("Driver={%1};"));
    return entries;
}

namespace {

void openProbe(data::TADOConnection& connection, const QString& initializationString)
{
    connection.SetConnectionString(initializationString);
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
    query.SetSQLText(QStringLiteral("select name from master..sysdatabases order by name"));
    query.Open();
    QStringList names;
    for (query.First(); !query.Eof(); query.Next())
        names << query.FieldByName(QStringLiteral("name")).AsString();
    return names;
}

void testConnectionString(const QString& initializationString)
{
    data::TADOConnection connection;
    openProbe(connection, initializationString);
}

} // namespace datalink
