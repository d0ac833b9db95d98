#pragma once

#include "TADOError.h"

#include <sql.h>

namespace data {

// Every diagnostic record that ODBC holds for the handle, in order.
std::vector<TADOError> odbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

// Throws FailedOperation with the handle's diagnostic records; `fallback` describes the failure when the
// driver left none.
[[noreturn]] void failWithDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QString& fallback);

} // namespace data
