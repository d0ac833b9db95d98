#pragma once

#include "tds/Batch.h"

#include <QByteArray>

namespace tds {

// An RPC message as the stand-in records it. FreeTDS sends catalog functions (SQLPrimaryKeys is sp_pkeys)
// and statements with bound parameters (sp_executesql) this way.
struct ProcedureCall {
    QString procedure;                  // by name, or the name of the numbered procedure sent by id
    QString text;                       // sp_executesql's statement; empty for other procedures
    std::vector<Parameter> parameters;  // sp_executesql's values named by their declarations
};

// Throws RequestError when the message is malformed, holds more than one call, or passes a value of a
// type the stand-in does not read.
ProcedureCall parseProcedureCall(const QByteArray& payload);

} // namespace tds
