#pragma once

#include "app/Exception.h"

namespace data {

// Every failure of the data-access layer: a malformed connection string, an unknown provider, a driver
// or server error, an operation on a closed dataset.
class EDatabaseError : public app::Exception {
public:
    using app::Exception::Exception;
};

} // namespace data
