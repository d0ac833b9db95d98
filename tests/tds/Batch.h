#pragma once

#include "tds/Reply.h"

#include <QString>

#include <vector>

namespace tds {

// A parameter of a remote procedure call, named as the call names it (sp_executesql's values by their
// declared names), with its type as the client sent it ("bigint", "nvarchar(5)") and its value.
struct Parameter {
    QString name;
    QString type;
    Value value;

    bool operator==(const Parameter&) const = default;
};

enum class RequestKind {
    SqlBatch,      // a SQL_BATCH message
    ProcedureCall, // an RPC message
    Transaction,   // a transaction manager request: text is "BEGIN TRANSACTION", "COMMIT TRANSACTION" or "ROLLBACK TRANSACTION"
};

// One request as the stand-in server received it.
struct Batch {
    QString text;       // exactly as sent, line ends included; for sp_executesql its statement
    QString user;
    QString database;   // the connection's current database when the batch arrived
    int connection = 0; // numbers the logged-in connections from 1, in login order
    RequestKind kind = RequestKind::SqlBatch;
    QString procedure = {};                  // the procedure a call runs ("sp_executesql", "sp_pkeys")
    std::vector<Parameter> parameters = {};  // a call's parameters, sp_executesql's statement and declarations left out
};

} // namespace tds
