#pragma once

#include "ColumnKind.h"
#include "OdbcStatement.h"

#include <vector>

namespace data {

// Reads every remaining row of the statement's current result into the store, fetching one row at a time
// and each cell on its own, so any value of any length comes whole.
void readRowsCellByCell(OdbcStatement& statement, const std::vector<const ColumnKind*>& kinds, RecordStore& store);

} // namespace data
