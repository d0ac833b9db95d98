#pragma once

#include "FieldDef.h"
#include "RecordStore.h"

#include <sql.h>

namespace data {

// Thrown by the readers when an ODBC call on the statement fails; the statement's diagnostics say why.
struct StatementFailure {
    SQLRETURN code;
};

inline void checkStatement(SQLRETURN rc)
{
    if (!SQL_SUCCEEDED(rc))
        throw StatementFailure{rc};
}

// How one field's values are fetched (the C type asked of the driver) and kept in the store.
enum class Reading { Bit, TinyInt, SmallInt, Integer, BigInt, Double, Decimal, Timestamp, Date, Guid, Text, Bytes };

Reading readingFor(const FieldDef& field);
StoreColumn storeColumnFor(Reading reading, const FieldDef& field);

} // namespace data
