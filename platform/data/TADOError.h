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

} // namespace data
