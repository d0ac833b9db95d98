/*
 * Builds OLE DB initialisation strings as semicolon-joined keyword=value pairs, one builder for
 * SQL Server through SQLOLEDB and one for ODBC through MSDASQL, quoting values that would
 * otherwise break the pair syntax.
 */
#include "InitializationString.h"

#include <QStringList>

namespace datalink {

namespace {

void append(QStringList& pairs, const QString& keyword, const QString& value)
{
    // Every value passes through connectionStringValue, so separators inside it stay part of the
    // value.
    pairs << keyword + QLatin1Char('=') + connectionStringValue(value);
}

void appendIfSet(QStringList& pairs, const QString& keyword, const QString& value)
{
    // An empty value omits the whole pair.
    if (!value.isEmpty())
        append(pairs, keyword, value);
}

} // namespace

QString connectionStringValue(const QString& value)
{
    // Quotes are needed for ';', '"', '\'', '=' or whitespace at either end: a;b becomes "a;b".
    const bool needsQuotes = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('"'))
                             || value.contains(QLatin1Char('\'')) || value.contains(QLatin1Char('='))
                             || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needsQuotes)
        return value;
    // Single quotes are used when the value holds double quotes but no single ones, so nothing
    // needs doubling (ab"c becomes 'ab"c'); otherwise double quotes, with inner ones doubled
    // (a'b"c becomes "a'b""c").
    const QChar quote = value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\'')) ? QLatin1Char('\'')
                                                                                                : QLatin1Char('"');
    QString quoted = value;
    quoted.replace(quote, QString(2, quote));
    return quote + quoted + quote;
}

QString initializationString(const SqlServerSource& source)
{
    QStringList pairs{QStringLiteral("Provider=SQLOLEDB.1")};
    if (source.integratedSecurity) {
        pairs << QStringLiteral("Integrated Security=SSPI") << QStringLiteral("Persist Security Info=False");
    } else {
        // The password pair is written even when empty, as "Password=".
        append(pairs, QStringLiteral("Password"), source.password);
        pairs << QStringLiteral("Persist Security Info=True");
        appendIfSet(pairs, QStringLiteral("User ID"), source.userName);
    }
    appendIfSet(pairs, QStringLiteral("Initial Catalog"), source.database);
    appendIfSet(pairs, QStringLiteral("Data Source"), source.server);
    return pairs.join(QLatin1Char(';'));
}

QString initializationString(const OdbcSource& source)
{
    QStringList pairs{QStringLiteral("Provider=MSDASQL.1")};
    // Unlike SQL Server, ODBC writes a password only when one is set.
    if (source.password.isEmpty()) {
        pairs << QStringLiteral("Persist Security Info=False");
    } else {
        append(pairs, QStringLiteral("Password"), source.password);
        pairs << QStringLiteral("Persist Security Info=True");
    }
    appendIfSet(pairs, QStringLiteral("User ID"), source.userName);
    if (!source.odbcConnectionString.isEmpty()) {
        QString quoted = source.odbcConnectionString;
        // The ODBC string is always wrapped in double quotes with inner ones doubled, since it
        // carries its own ';' and '=': DSN=x;UID=y becomes Extended Properties="DSN=x;UID=y".
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        pairs << QStringLiteral("Extended Properties=\"") + quoted + QLatin1Char('"');
    }
    return pairs.join(QLatin1Char(';'));
}

} // namespace datalink
