#pragma once

#include "TADOError.h"

#include <sql.h>

namespace data {

// Every diagnostic record that ODBC holds for the handle, in order.
std::vector<TADOError> odbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

} // namespace data
