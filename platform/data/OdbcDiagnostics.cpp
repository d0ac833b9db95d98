/*
 * Reads an ODBC handle's diagnostic records into TADOError values and turns failed calls into
 * FailedOperation throws. odbcDiagnostics is the only reader of the records. failWithDiagnostics
 * and checkAttributeSet throw what it returns, or call failWith with the given text when the
 * driver left no records. connectionLost and attributeTook judge a failure from the same records.
 */
#include "OdbcDiagnostics.h"

#include "OdbcLengths.h"

#include <QRegularExpression>
#include <sqlext.h>

#include <algorithm>

namespace data {

namespace {

// "[FreeTDS][SQL Server]Invalid object name 'x'." names the driver and the data source before the text.
// The components' tags run straight into what follows them, so a bracketed word followed by a blank
// ("[Orders] must not be empty.") starts the text itself.
QString withoutComponentTags(const QString& message)
{
    // A tag is removed only when a character other than white space follows it directly.
    // "[FreeTDS][SQL Server]Invalid" loses both tags, while "[Orders] must" keeps its text whole.
    // A tag itself holds no brackets.
    static const QRegularExpression tags(QStringLiteral("^(\\[[^\\[\\]]*\\](?!\\s))+"));
    return QString(message).remove(tags);
}

} // namespace

std::vector<TADOError> odbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::vector<TADOError> errors;
    // Records are numbered from 1. The first record that cannot be read ends the list, so a
    // failing read shortens the result instead of throwing.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        // With no buffer, this call only learns the message's length in characters, not counting
        // its NUL.
        SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, nullptr, 0, &length);
        if (rc == SQL_NO_DATA || !SQL_SUCCEEDED(rc))
            break;
        // One more element is added for the NUL. The room is capped at what a SQLSMALLINT can
        // hold, so a longer message arrives cut off.
        const auto room = odbcBufferRoom<SQLSMALLINT>(std::size_t(length) + 1);
        std::vector<SQLWCHAR> message(static_cast<std::size_t>(room));
        rc = SQLGetDiagRecW(handleType, handle, record, state, &native, message.data(), room, &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        // When the room was capped, the reported length can exceed what was written, so at most
        // size − 1 units are taken. The SQLSTATE is always five characters.
        errors.push_back({withoutComponentTags(QString::fromUtf16(
                              reinterpret_cast<const char16_t*>(message.data()),
                              std::min<qsizetype>(length, qsizetype(message.size()) - 1))),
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

bool connectionLost(std::optional<bool> linkDead, const std::vector<TADOError>& diagnostics)
{
    // A definite answer from the driver decides alone, either way.
    if (linkDead)
        return *linkDead;
    const auto connectionState = [](const TADOError& record) { return record.SQLState.startsWith(u"08"); };
    return std::any_of(diagnostics.begin(), diagnostics.end(), connectionState);
}

bool attributeTook(SQLRETURN rc, const std::vector<TADOError>& diagnostics)
{
    if (rc == SQL_SUCCESS)
        return true;
    const auto valueChanged = [](const TADOError& record) { return record.SQLState == u"01S02"; };
    // Every record must be 01S02, so any other warning alongside it counts as not taken.
    // SQL_SUCCESS_WITH_INFO with no records at all counts as taken, because all_of holds on an
    // empty list.
    return rc == SQL_SUCCESS_WITH_INFO && std::all_of(diagnostics.begin(), diagnostics.end(), valueChanged);
}

void checkAttributeSet(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const QString& fallback)
{
    if (rc == SQL_SUCCESS)
        return;
    std::vector<TADOError> diagnostics = odbcDiagnostics(handleType, handle);
    if (attributeTook(rc, diagnostics))
        return;
    if (diagnostics.empty())
        failWith(fallback);
    throw FailedOperation{std::move(diagnostics)};
}

} // namespace data
