#pragma once

#include <QByteArray>

namespace tds {

// A transaction manager request (message type 0x0E), as FreeTDS sends them when autocommit is turned off
// and for commits and rollbacks.
struct TransactionRequest {
    enum class Kind { Begin, Commit, Rollback };
    Kind kind = Kind::Begin;
    bool beginsAnother = false; // a commit or rollback that starts the next transaction at once
};

// Throws RequestError for a malformed message or a request other than begin, commit and rollback.
TransactionRequest parseTransactionRequest(const QByteArray& payload);

} // namespace tds
