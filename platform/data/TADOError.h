#pragma once

#include <QString>
#include <vector>

namespace data {

// One entry of a connection's error list: one ODBC diagnostic record, or an error of this layer.
struct TADOError {
    QString Description;
    int NativeError = 0;
    QString SQLState;
};

// The native error that tells a statement ran but produced no rowset (OLE DB's DB_S_NORESULT).
inline constexpr int NoResultNativeError = 265929;

// How an operation on a connection fails inside this layer: the entries its connection's error list
// takes, the first naming the failure. The connection reports it to its caller as EDatabaseError.
struct FailedOperation {
    std::vector<TADOError> errors;
};

[[noreturn]] inline void failWith(QString description, int nativeError = 0)
{
    throw FailedOperation{{TADOError{std::move(description), nativeError, {}}}};
}

// The text a failure with these entries is reported with: the first entry's description, which names the
// failure, then on lines of their own those of the others (a driver may give the cause in a later record),
// each text once.
QString failureText(const std::vector<TADOError>& errors);

} // namespace data
