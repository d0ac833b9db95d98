#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tds {

// The text of a SQL_BATCH message: ALL_HEADERS skipped, UTF-16LE decoded.
QString sqlBatchText(const QByteArray& payload);

// The database named by a batch that is a single "use" statement.
std::optional<QString> useStatementTarget(const QString& text);

// A batch of nothing but SET statements; textSize is the last "set textsize" value among them, and
// noBrowseTable the last "set no_browsetable on|off".
struct SetStatements {
    std::optional<qint64> textSize;
    std::optional<bool> noBrowseTable;
};
std::optional<SetStatements> setStatements(const QString& text);

} // namespace tds
