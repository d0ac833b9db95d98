#pragma once

#include "tds/Reply.h"

#include <cstdint>

namespace tds {

class StandInServer;

// The demo database of the tds-standin program: databases master, tempdb and "Склад" (the default),
// whose tables "Товары", "Клиенты" and "big" answer the statements listed in main.cpp.
void installDemoDatabase(StandInServer& server);

// The benchmark result: rowCount rows of ten columns (int, bigint, decimal, float, short and long
// nvarchar, varchar, datetime, bit, and an nvarchar that is NULL on every third row), made while sent.
GeneratedResultSet benchmarkResult(std::uint64_t rowCount);

} // namespace tds
