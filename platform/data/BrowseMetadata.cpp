#include "BrowseMetadata.h"

#include "EDatabaseError.h"
#include "OdbcStatement.h"

#include <sqlext.h>

namespace data {

namespace {

bool setNoBrowseTable(SQLHDBC connection, bool on) noexcept
{
    try {
        OdbcStatement statement(connection);
        const SQLRETURN rc =
            statement.executeDirect(on ? QStringLiteral("SET NO_BROWSETABLE ON") : QStringLiteral("SET NO_BROWSETABLE OFF"));
        return SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
    } catch (const EDatabaseError&) {
        return false;
    }
}

} // namespace

BrowseMetadata::BrowseMetadata(SQLHDBC connection) : connection_(connection), on_(setNoBrowseTable(connection, true)) {}

// A failure here leaves browse mode on, which only adds to later results what the driver leaves out or
// reports as base tables; the next statement meets the same link anyway.
BrowseMetadata::~BrowseMetadata()
{
    if (on_)
        setNoBrowseTable(connection_, false);
}

} // namespace data
