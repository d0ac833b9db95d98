/*
 * Parses a transaction manager request that comes after the ALL_HEADERS block. A begin request
 * returns at once with the defaults. Commit and rollback go on to skip the transaction name and
 * read the flag byte that says whether the next transaction begins at once.
 */
#include "tds/TransactionRequest.h"

#include "tds/WireReader.h"

namespace tds {

namespace {
namespace RequestType {
constexpr std::uint16_t begin = 5, commit = 7, rollback = 8;
}
constexpr std::uint8_t beginFlag = 0x01;
}

TransactionRequest parseTransactionRequest(const QByteArray& payload)
{
    WireReader in = afterAllHeaders(payload);
    TransactionRequest request;
    // The first field after the headers is the request type; any other type is refused.
    switch (in.u16()) {
    case RequestType::begin:
        return request;
    case RequestType::commit:
        request.kind = TransactionRequest::Kind::Commit;
        break;
    case RequestType::rollback:
        request.kind = TransactionRequest::Kind::Rollback;
        break;
    default:
        throw RequestError("the stand-in answers transaction requests to begin, commit and roll back only");
    }
    in.bVarChar(); // the transaction's name
    // Only the low bit of the flag byte is looked at.
    request.beginsAnother = (in.u8() & beginFlag) != 0;
    return request;
}

} // namespace tds
