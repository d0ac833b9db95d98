#pragma once

#include "TADOError.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <limits>

namespace data {

// ODBC takes the lengths of texts and buffers in narrow integer types (a connection string's in a
// SQLSMALLINT, a statement's in a SQLINTEGER), and a length that does not fit would reach the driver
// wrapped: negative, or as a short prefix of the text.

// A text's length in characters as the call takes it. A text too long for it is refused before the call
// with FailedOperation; `what` names the text ("The connection string").
template <class Length>
Length odbcTextLength(qsizetype characters, const QString& what)
{
    constexpr Length longest = std::numeric_limits<Length>::max();
    if (characters > qsizetype(longest))
        failWith(QStringLiteral("%1 is too long: %2 characters, where ODBC takes at most %3.")
                     .arg(what)
                     .arg(characters)
                     .arg(longest));
    return Length(characters);
}

// The room of a buffer for the driver to write into, in elements as the call takes it: all of it, or as
// much as the type can say when it is larger.
template <class Length>
Length odbcBufferRoom(std::size_t elements)
{
    return Length(std::min<std::size_t>(elements, std::size_t(std::numeric_limits<Length>::max())));
}

} // namespace data
