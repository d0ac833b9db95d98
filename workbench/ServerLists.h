#pragma once

#include <QString>
#include <QStringList>

namespace data {
class TADOQuery;
}

// The lists the drop-downs show, read through the auxiliary query. Each closes the query before giving it
// its statement; the lists leave it open on their last row.

// The connection's current database; the query is closed afterwards.
QString readCurrentDatabase(data::TADOQuery& query);

// The server's databases, in the order the server sends them.
QStringList readDatabaseNames(data::TADOQuery& query);

// The current database's tables and views, by name.
QStringList readTableNames(data::TADOQuery& query);
