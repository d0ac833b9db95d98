#pragma once

#include "data/OdbcEnvironment.h"

// The test program's ODBC environment, made on first use and kept until the program ends.
inline void useOdbcEnvironment()
{
    static data::OdbcEnvironment environment;
}
