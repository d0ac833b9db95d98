#pragma once

#include "FieldDef.h"
#include "RecordStore.h"
#include "OdbcStatement.h"

#include <vector>

namespace data {

// The fields of the statement's current result: names made unique, types as ADO maps them.
std::vector<FieldDef> describeResult(OdbcStatement& statement, int columnCount);

// Reads every row of the statement's current result into a new store, one column of the store per field.
// `declaredSizesHold` says the driver never hands over a value longer than its column's declared size (SQL
// Server's do; SQLite's does not), which lets results of short columns be read through bound buffers.
RecordStore readAllRows(OdbcStatement& statement, const std::vector<FieldDef>& fields, bool declaredSizesHold);

} // namespace data
