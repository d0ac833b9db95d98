#pragma once

#include "TADOError.h"

#include <sql.h>

#include <optional>

namespace data {

// Every diagnostic record that ODBC holds for the handle, in order, each text without the tags of the ODBC
// components in front of it.
std::vector<TADOError> odbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

// Throws FailedOperation with the handle's diagnostic records; `fallback` describes the failure when the
// driver left none.
[[noreturn]] void failWithDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QString& fallback);

// Whether a call that failed with these diagnostics lost the connection: the driver says its link is dead
// or, when the driver cannot tell, one of them has a connection state (SQLSTATE class 08). A driver that
// can tell is believed: FreeTDS reports the link lost in the middle of a result with 01000, and a "use" of
// a database that does not exist with 08004 on a connection that stays usable.
bool connectionLost(std::optional<bool> linkDead, const std::vector<TADOError>& diagnostics);

// Whether setting an attribute took: the driver set it, or set a value of its own in its place and said no
// more than that ("option value changed", SQL_SUCCESS_WITH_INFO with 01S02). `diagnostics` are the records
// the setting left.
bool attributeTook(SQLRETURN rc, const std::vector<TADOError>& diagnostics);

// Throws FailedOperation with the handle's diagnostic records when setting an attribute did not take.
void checkAttributeSet(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const QString& fallback);

} // namespace data
