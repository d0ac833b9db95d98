#include "OdbcDiagnostics.h"

#include <sqlext.h>

namespace data {

std::vector<TADOError> odbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::vector<TADOError> errors;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, nullptr, 0, &length);
        if (rc == SQL_NO_DATA || !SQL_SUCCEEDED(rc))
            break;
        std::vector<SQLWCHAR> message(std::size_t(length) + 1);
        rc = SQLGetDiagRecW(handleType, handle, record, state, &native, message.data(),
                            SQLSMALLINT(message.size()), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        errors.push_back({QString::fromUtf16(reinterpret_cast<const char16_t*>(message.data()),
                                             std::min<qsizetype>(length, qsizetype(message.size()) - 1)),
                          int(native),
                          QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5)});
    }
    return errors;
}

void failWithDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QString& fallback)
{
    std::vector<TADOError> errors = odbcDiagnostics(handleType, handle);
    if (errors.empty())
        failWith(fallback);
    throw FailedOperation{std::move(errors)};
}

} // namespace data
