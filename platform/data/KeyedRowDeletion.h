#pragma once

#include "TField.h"

#include <QStringList>
#include <sql.h>
#include <vector>

namespace data {

class TDataSet;

// Deleting one record of a result where it came from: only when every column that comes from a table
// comes from the same one, and the result holds that table's whole primary key. The row is then named by
// its key values, passed as parameters, and the delete must hit exactly that one row.
//
// A result whose columns the driver does not trace to their table (SQL_DESC_BASE_TABLE_NAME) is refused.
// A union of tables is traced by drivers to its first table, which the key values then name; such a
// result is not told apart here.

// The table of a result's records and where the result holds its key.
struct KeyedTable {
    BaseColumn table;           // catalog, schema and table; no column
    QStringList keyColumns;     // the primary key's columns, in key order
    std::vector<int> keyFields; // for each key column, the index of the field that holds it
};

// Throws EDatabaseError saying why, when the fields are not the rows of one table with their key.
KeyedTable findKeyedTable(SQLHDBC connection, const std::vector<const TField*>& fields);

// Deletes the row whose key columns hold the key values of the dataset's current record, in a transaction
// that is committed only when exactly one row went. Throws EDatabaseError otherwise, with nothing deleted.
void deleteKeyedRow(SQLHDBC connection, const KeyedTable& table, const TDataSet& dataSet);

} // namespace data
