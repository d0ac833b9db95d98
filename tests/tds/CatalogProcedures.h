#pragma once

#include "tds/Batch.h"
#include "tds/Reply.h"
#include "tds/ServerState.h"

#include <optional>
#include <vector>

namespace tds {

// The reply of the catalog procedures the stand-in knows, for a call of one: sp_pkeys (SQLPrimaryKeys)
// lists the key columns of the named table from `keys`; a qualifier other than the current database is
// error 15250, as on the server.
std::optional<Reply> catalogReply(const Batch& call, const std::vector<PrimaryKey>& keys);

} // namespace tds
