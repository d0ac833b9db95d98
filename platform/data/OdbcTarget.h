#pragma once

#include <QString>

namespace data {

class ConnectionString;

// What opening an OLE DB connection string amounts to on ODBC: the string handed to SQLDriverConnect.
struct OdbcTarget {
    QString driverConnectString;
};

// Translates by the string's Provider: SQLOLEDB[.N], SQLNCLI* and MSOLEDBSQL* go to the FreeTDS driver;
// MSDASQL[.N] (also the provider of a string that names none) hands "Extended Properties", or else "DSN",
// to the driver manager as it stands. Any other provider throws EDatabaseError with ADO's text, and so does
// a value that the ODBC string cannot hold unaltered (a "}" in a value that needs braces).
OdbcTarget odbcTargetFor(const ConnectionString& oledb);

// The text ADO gives for an unknown provider.
QString providerNotFoundText();

} // namespace data
