#pragma once

#include "ColumnReading.h"
#include "OdbcStatement.h"

#include <vector>

namespace data {

// Reads every remaining row of the statement's current result into the store, fetching one row at a time
// and each cell with SQLGetData, so any value of any length comes whole.
void readRowsCellByCell(OdbcStatement& statement, const std::vector<Reading>& readings, RecordStore& store);

} // namespace data
