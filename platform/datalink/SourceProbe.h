#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace datalink {

// A data source or driver that the ODBC driver manager knows, and the ODBC string that names it.
struct OdbcSourceEntry {
    QString title;
    QString connectionString;
};

// The user's and the system's data sources, then the installed drivers.
std::vector<OdbcSourceEntry> odbcSourceEntries();

// The names of the server's databases, read over a connection made from the initialisation string.
// Throws the connection's or the server's error.
QStringList databaseNames(const QString& initializationString);

// Connects with the initialisation string and disconnects again; throws the connection's error.
void testConnectionString(const QString& initializationString);

} // namespace datalink
