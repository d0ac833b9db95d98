#pragma once

#include "ColumnKind.h"
#include "OdbcStatement.h"

#include <vector>

namespace data {

// True when every field has a bounded size (no memo or blob), so that its values fit buffers bound once.
bool canReadBound(const std::vector<FieldDef>& fields);

// Reads every remaining row of the statement's current result into the store through buffers bound to
// every column, one row per fetch. A value longer than its column's declared size fails the read (with the
// driver's truncation diagnostic) rather than arrive cut; after a failure the statement is fit only for
// reading its diagnostics and being freed.
void readRowsBound(OdbcStatement& statement, const std::vector<FieldDef>& fields,
                   const std::vector<const ColumnKind*>& kinds, RecordStore& store);

} // namespace data
