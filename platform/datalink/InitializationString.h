#pragma once

#include <QString>

namespace datalink {

// What the data-link dialog collects, turned into an OLE DB initialisation string.
struct SqlServerSource {
    QString server;
    bool integratedSecurity = false;
    QString userName;
    QString password;   // included in the string: the connection needs it
    QString database;
};

struct OdbcSource {
    QString odbcConnectionString; // handed to the ODBC driver manager as it stands
    QString userName;
    QString password;             // kept out of the ODBC string, so that it is protected like any other
};

// "Provider=SQLOLEDB.1;Password=...;Persist Security Info=True;User ID=...;Initial Catalog=...;Data Source=..."
// or, with integrated security, "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;...".
// Empty parts are left out.
QString initializationString(const SqlServerSource& source);
// "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"...\"", with the login as for SQL
// Server when one is given.
QString initializationString(const OdbcSource& source);

// A value as it must be written after "keyword=": quoted when it holds ";", quotes, or blanks at either
// end, with the quote character chosen so that the value reads back unchanged.
QString connectionStringValue(const QString& value);

} // namespace datalink
