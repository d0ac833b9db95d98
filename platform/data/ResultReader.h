#pragma once

#include "FieldDef.h"
#include "RecordStore.h"

#include <sql.h>
#include <vector>

namespace data {

// Thrown by the reader when an ODBC call on the statement fails; the statement's diagnostics say why.
struct StatementFailure {
    SQLRETURN code;
};

// The fields of the statement's current result: names made unique, types as ADO maps them.
std::vector<FieldDef> describeResult(SQLHSTMT statement, int columnCount);

// Reads every row of the statement's current result into a new store, one column of the store per field.
RecordStore readAllRows(SQLHSTMT statement, const std::vector<FieldDef>& fields);

} // namespace data
