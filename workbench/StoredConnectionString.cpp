#include "StoredConnectionString.h"

#include "data/ConnectionString.h"
#include "data/EDatabaseError.h"
#include "data/OdbcAttributes.h"
#include "datalink/InitializationString.h"
#include "settings/PasswordProtection.h"

namespace {

const QString PasswordMask = QStringLiteral("********");

bool isPassword(const data::ConnectionStringPair& pair)
{
    return pair.keyword.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0;
}

bool isOdbcStringWithPassword(const data::ConnectionStringPair& pair)
{
    return pair.keyword.compare(QStringLiteral("Extended Properties"), Qt::CaseInsensitive) == 0
           && data::holdsOdbcPassword(pair.value);
}

// The ODBC string with each password attribute's value masked.
QString withOdbcPasswordsMasked(const QString& odbc)
{
    QString masked = odbc;
    const std::vector<data::OdbcAttribute> attributes = data::readOdbcAttributes(odbc);
    for (auto attribute = attributes.rbegin(); attribute != attributes.rend(); ++attribute)
        if (data::isOdbcPasswordKeyword(attribute->keyword))
            masked.replace(attribute->valueStart, attribute->valueLength, PasswordMask);
    return masked;
}

} // namespace

QString connectionStringForStore(const QString& connectionString)
{
    return data::ConnectionString(connectionString)
        .withValuesRewritten([](const data::ConnectionStringPair& pair, const QString& written) {
            // The value is protected as written, quotes included, so that it comes back exactly.
            return isPassword(pair) || isOdbcStringWithPassword(pair) ? settings::protectSecret(written) : written;
        });
}

QString connectionStringFromStore(const QString& stored)
{
    return data::ConnectionString(stored).withValuesRewritten([](const data::ConnectionStringPair&, const QString& written) {
        return settings::isProtectedSecret(written) ? settings::restoreSecret(written) : written;
    });
}

QString connectionStringDisplayForm(const QString& connectionString)
{
    try {
        return data::ConnectionString(connectionString)
            .withValuesRewritten([](const data::ConnectionStringPair& pair, const QString& written) {
                if (isPassword(pair))
                    return PasswordMask;
                if (isOdbcStringWithPassword(pair))
                    return datalink::connectionStringValue(withOdbcPasswordsMasked(pair.value));
                return written;
            });
    } catch (const data::EDatabaseError&) {
        return PasswordMask;
    }
}
