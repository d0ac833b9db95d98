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

bool isPassword(const data::ConnectionStringPair& pair)
{
    return isKeyword(pair, QStringLiteral("Password"));
}

bool isOdbcString(const data::ConnectionStringPair& pair)
{
    return isKeyword(pair, QStringLiteral("Extended Properties"));
}

// Whether the pair's value is, or may hold, a password.
bool holdsPassword(const data::ConnectionStringPair& pair)
{
    if (isPassword(pair))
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
            // The value is protected as written, quotes included, so that it comes back exactly. An ODBC
            // string that begins like a protected form is protected too, so that no value stored as it
            // stands can be taken for one.
            const bool protect = holdsPassword(pair) || (isOdbcString(pair) && settings::isProtectedSecret(written));
            return protect ? settings::protectSecret(written) : written;
        });
}

QString connectionStringFromStore(const QString& stored)
{
    return data::ConnectionString(stored).withValuesRewritten(
        [](const data::ConnectionStringPair& pair, const QString& written) {
            // Every password value is stored protected, so its marker alone says it was, and a damaged form
            // is reported rather than sent as the password. An ODBC string was stored protected only when it
            // names a password (or begins with the marker), and as it stands otherwise; stores written
            // before that hold such strings, so only a protected form whole marks one as protected.
            const bool wasProtected = isPassword(pair) ? settings::isProtectedSecret(written)
                                                       : isOdbcString(pair) && settings::isWholeProtectedForm(written);
            return wasProtected ? settings::restoreSecret(written) : written;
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
