#pragma once

#include "TField.h"

#include <vector>

namespace data {

class OdbcConnection;
class TDataSet;

// Deleting one record of a result where it came from: only when every column comes from the same table,
// no column of it is shown twice, and the result holds that table's whole primary key, in columns whose
// values compare exactly. The row is then named by its key values and by the values of the other columns
// shown from the table, passed as parameters, and the delete must hit exactly that one row: a result whose
// columns the driver traces to a table they do not come from (a union in a view, a self-join) names no row
// of it.
//
// A result whose columns the driver does not trace to their table (SQL_DESC_BASE_TABLE_NAME) is refused.
// Every failure and refusal throws FailedOperation, for the connection's error list.

// The table of a result's records and the fields that name its rows.
struct KeyedTable {
    BaseColumn table;             // catalog, schema and table; no column
    std::vector<int> keyFields;   // for each primary key column, in key order, the index of the field holding it
    std::vector<int> shownFields; // the other fields from the table whose values compare exactly
};

// Throws FailedOperation saying why, when the fields are not the rows of one table with their key.
KeyedTable findKeyedTable(OdbcConnection& connection, const std::vector<const TField*>& fields);

// Throws FailedOperation when the dataset's current record names no row: a key value of it is null (the
// unmatched side of an outer join).
void checkKeyedRow(const KeyedTable& table, const TDataSet& dataSet);

// Deletes the row that holds the dataset's current record's values, in a transaction that is committed
// only when exactly one row went. Throws FailedOperation otherwise, with nothing deleted.
void deleteKeyedRow(OdbcConnection& connection, const KeyedTable& table, const TDataSet& dataSet);

} // namespace data
