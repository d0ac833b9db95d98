#include "StoredConnectionString.h"

#include "data/ConnectionString.h"
#include "data/EDatabaseError.h"
#include "settings/PasswordProtection.h"

namespace {

const QString PasswordMask = QStringLiteral("********");

bool isKeyword(const data::ConnectionStringPair& pair, const QString& keyword)
{
    return pair.keyword.compare(keyword, Qt::CaseInsensitive) == 0;
}

bool isOdbcString(const data::ConnectionStringPair& pair)
{
    return isKeyword(pair, QStringLiteral("Extended Properties"));
}

// Whether the pair's value is, or may hold, a password.
bool holdsPassword(const data::ConnectionStringPair& pair)
{
    if (isKeyword(pair, QStringLiteral("Password")))
        return true;
    return isOdbcString(pair)
           && (pair.value.contains(QStringLiteral("pwd"), Qt::CaseInsensitive)
               || pair.value.contains(QStringLiteral("password"), Qt::CaseInsensitive));
}

} // namespace

QString connectionStringForStore(const QString& connectionString)
{
    return data::ConnectionString(connectionString)
        .withValuesRewritten([](const data::ConnectionStringPair& pair, const QString& written) {
            // The value is protected as written, quotes included, so that it comes back exactly.
            return holdsPassword(pair) ? settings::protectSecret(written) : written;
        });
}

QString connectionStringFromStore(const QString& stored)
{
    return data::ConnectionString(stored).withValuesRewritten(
        [](const data::ConnectionStringPair& pair, const QString& written) {
            const bool mayBeProtected = isKeyword(pair, QStringLiteral("Password")) || isOdbcString(pair);
            return mayBeProtected && settings::isProtectedSecret(written) ? settings::restoreSecret(written) : written;
        });
}

QString connectionStringDisplayForm(const QString& connectionString)
{
    try {
        return data::ConnectionString(connectionString)
            .withValuesRewritten([](const data::ConnectionStringPair& pair, const QString& written) {
                return holdsPassword(pair) ? PasswordMask : written;
            });
    } catch (const data::EDatabaseError&) {
        return PasswordMask;
    }
}
