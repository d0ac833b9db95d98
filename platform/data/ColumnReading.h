#pragma once

#include "FieldDef.h"
#include "RecordStore.h"

namespace data {

// How one field's values are fetched (the C type asked of the driver) and kept in the store.
enum class Reading { Bit, TinyInt, SmallInt, Integer, BigInt, Double, Decimal, Timestamp, Date, Guid, Text, Bytes };

Reading readingFor(const FieldDef& field);
StoreColumn storeColumnFor(Reading reading, const FieldDef& field);

} // namespace data
