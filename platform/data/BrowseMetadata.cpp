#include "BrowseMetadata.h"

#include "OdbcStatement.h"
#include "TADOError.h"

namespace data {

namespace {

bool setNoBrowseTable(OdbcConnection& connection, bool on) noexcept
{
    try {
        OdbcStatement statement(connection);
        statement.executeDirect(on ? QStringLiteral("SET NO_BROWSETABLE ON") : QStringLiteral("SET NO_BROWSETABLE OFF"));
        return true;
    } catch (const FailedOperation&) {
        return false;
    }
}

} // namespace

BrowseMetadata::BrowseMetadata(OdbcConnection& connection) : connection_(connection), on_(setNoBrowseTable(connection, true)) {}

// A failure here leaves browse mode on, which only adds to later results what the driver leaves out or
// reports as base tables; the next statement meets the same link anyway.
BrowseMetadata::~BrowseMetadata()
{
    if (on_)
        setNoBrowseTable(connection_, false);
}

} // namespace data
