#include "StoredConnectionString.h"

#include "data/ConnectionString.h"
#include "data/EDatabaseError.h"
#include "settings/PasswordProtection.h"

#include <functional>

namespace {

const QString PasswordKeyword = QStringLiteral("Password");
const QString PasswordMask = QStringLiteral("********");

// Replaces the text of each password value, quotes included, from the last to the first so that
// earlier positions stay valid.
QString withPasswordsMapped(const QString& text, const std::function<QString(const QString&)>& map)
{
    const data::ConnectionString parsed(text);
    QString result = text;
    const auto& pairs = parsed.pairs();
    for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair)
        if (pair->keyword.compare(PasswordKeyword, Qt::CaseInsensitive) == 0)
            result.replace(pair->valueStart, pair->valueLength, map(text.mid(pair->valueStart, pair->valueLength)));
    return result;
}

} // namespace

QString connectionStringForStore(const QString& connectionString)
{
    return withPasswordsMapped(connectionString, [](const QString& password) { return settings::protectSecret(password); });
}

QString connectionStringFromStore(const QString& stored)
{
    // The protected form holds the value as written, quotes included, so it comes back exactly.
    return withPasswordsMapped(stored, [](const QString& value) { return settings::restoreSecret(value); });
}

QString connectionStringDisplayForm(const QString& connectionString)
{
    try {
        return withPasswordsMapped(connectionString, [](const QString&) { return PasswordMask; });
    } catch (const data::EDatabaseError&) {
        return PasswordMask;
    }
}
