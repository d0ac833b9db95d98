/*
 * Translates an OLE DB connection string into the string given to SQLDriverConnect. odbcTargetFor
 * chooses by Provider: SQL Server providers get a FreeTDS string built keyword by keyword, and the
 * ODBC bridge passes Extended Properties or a DSN through. Any other provider throws
 * EDatabaseError. Values go through append, which separates pairs with ";" and quotes or refuses
 * each value through odbcValue.
 */
#include "OdbcTarget.h"

#include "ConnectionString.h"
#include "EDatabaseError.h"

#include <QRegularExpression>

namespace data {

namespace {

enum class Provider { SqlServer, OdbcBridge, Unknown };

Provider providerNamed(const QString& name)
{
    // Both patterns are anchored and case-insensitive, so "SQLOLEDB.1" and "sqlncli11" match while
    // "SQLOLEDB.x" does not.
    static const QRegularExpression sqlServer(QStringLiteral("^(SQLOLEDB(\\.\\d+)?|SQLNCLI.*|MSOLEDBSQL.*)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression odbcBridge(QStringLiteral("^MSDASQL(\\.\\d+)?$"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (sqlServer.match(name).hasMatch())
        return Provider::SqlServer;
    if (odbcBridge.match(name).hasMatch())
        return Provider::OdbcBridge;
    return Provider::Unknown;
}

// A value as the driver manager and FreeTDS read it: as it stands when it holds no ";" and does not start
// with "{", else in braces. Neither of them reads "}}" inside braces as one "}", so a value that would need
// braces and holds a "}" cannot be passed at all; it is refused rather than let it end early and start a
// keyword of its own.
QString odbcValue(const QString& keyword, const QString& value)
{
    // "abc" passes as it stands, "a;b" becomes "{a;b}", "{x" becomes "{{x}", and "a;}b" throws.
    if (!value.contains(u';') && !value.startsWith(u'{'))
        return value;
    // The error names the OLE DB keyword the user wrote, not the ODBC one.
    if (value.contains(u'}'))
        throw EDatabaseError(QStringLiteral("The value of \"%1\" cannot be passed to the ODBC driver: it holds "
                                            "\"}\" together with \";\" or a leading \"{\"")
                                 .arg(keyword));
    return u'{' + value + u'}';
}

void append(QString& odbc, const QString& keyword, const QString& value, const QString& oledbKeyword)
{
    // A ";" goes before every pair except the first.
    if (!odbc.isEmpty())
        odbc += u';';
    odbc += keyword + u'=' + odbcValue(oledbKeyword, value);
}

std::optional<QString> firstOf(const ConnectionString& oledb, std::initializer_list<const char16_t*> keywords)
{
    // The first keyword present wins, even with an empty value, and later ones are not consulted.
    for (const char16_t* keyword : keywords)
        if (auto value = oledb.value(QString::fromUtf16(keyword)))
            return value;
    return std::nullopt;
}

bool isIntegratedSecurity(const QString& value)
{
    const QString v = value.trimmed();
    // Any other value, "false" among them, means user and password are used instead.
    return v.compare(u"SSPI", Qt::CaseInsensitive) == 0 || v.compare(u"true", Qt::CaseInsensitive) == 0
        || v.compare(u"yes", Qt::CaseInsensitive) == 0;
}

// "host", "host,port" or "host\instance"; "tcp:" in front is SQL Server's protocol prefix, and "." or
// "(local)" names the local machine.
void appendServer(QString& odbc, QString dataSource)
{
    dataSource = dataSource.trimmed();
    // "tcp:db1, 1433" becomes Server=db1 and Port=1433.
    if (dataSource.startsWith(u"tcp:", Qt::CaseInsensitive))
        dataSource = dataSource.mid(4);
    QString port;
    if (const qsizetype comma = dataSource.indexOf(u','); comma >= 0) {
        port = dataSource.mid(comma + 1).trimmed();
        dataSource = dataSource.left(comma).trimmed();
    }
    // An empty source, ".", or "(local)" becomes localhost. ".\SQLEXPRESS" keeps its instance and
    // becomes "localhost\SQLEXPRESS".
    if (dataSource.isEmpty() || dataSource == u"." || dataSource.compare(u"(local)", Qt::CaseInsensitive) == 0)
        dataSource = QStringLiteral("localhost");
    else if (dataSource.startsWith(u".\\") || dataSource.startsWith(u"(local)\\", Qt::CaseInsensitive))
        dataSource = QStringLiteral("localhost") + dataSource.mid(dataSource.indexOf(u'\\'));
    append(odbc, QStringLiteral("Server"), dataSource, QStringLiteral("Data Source"));
    if (!port.isEmpty())
        append(odbc, QStringLiteral("Port"), port, QStringLiteral("Data Source"));
}

OdbcTarget sqlServerTarget(const ConnectionString& oledb)
{
    QString odbc;
    // The string always starts with the FreeTDS driver and ends with TDS version 7.4, whatever the
    // OLE DB string says.
    odbc = QStringLiteral("Driver=FreeTDS");
    appendServer(odbc, firstOf(oledb, {u"Data Source", u"Server"}).value_or(QString()));
    if (auto database = firstOf(oledb, {u"Initial Catalog", u"Database"}))
        append(odbc, QStringLiteral("Database"), *database, QStringLiteral("Initial Catalog"));
    // With integrated security, User ID and Password are left out even when they are given.
    if (auto integrated = oledb.value(QStringLiteral("Integrated Security")); integrated && isIntegratedSecurity(*integrated)) {
        odbc += QStringLiteral(";Trusted_Connection=Yes");
    } else {
        if (auto user = oledb.value(QStringLiteral("User ID")))
            append(odbc, QStringLiteral("UID"), *user, QStringLiteral("User ID"));
        if (auto password = oledb.value(QStringLiteral("Password")))
            append(odbc, QStringLiteral("PWD"), *password, QStringLiteral("Password"));
    }
    odbc += QStringLiteral(";TDS_Version=7.4");
    return {odbc};
}

OdbcTarget odbcBridgeTarget(const ConnectionString& oledb)
{
    QString odbc;
    // Extended Properties is taken as ODBC text unchanged, without odbcValue's quoting, and no DSN
    // is added then. User ID and Password are appended after either.
    if (auto extended = oledb.value(QStringLiteral("Extended Properties")))
        odbc = *extended;
    else if (auto dsn = firstOf(oledb, {u"DSN", u"Data Source"}))
        append(odbc, QStringLiteral("DSN"), *dsn, QStringLiteral("DSN"));
    if (auto user = oledb.value(QStringLiteral("User ID")))
        append(odbc, QStringLiteral("UID"), *user, QStringLiteral("User ID"));
    if (auto password = oledb.value(QStringLiteral("Password")))
        append(odbc, QStringLiteral("PWD"), *password, QStringLiteral("Password"));
    return {odbc};
}

} // namespace

QString providerNotFoundText()
{
    return QStringLiteral("Provider cannot be found. It may not be properly installed.");
}

OdbcTarget odbcTargetFor(const ConnectionString& oledb)
{
    // A string with no Provider counts as MSDASQL, the ODBC bridge. Surrounding blanks are trimmed
    // before matching.
    const QString provider = oledb.value(QStringLiteral("Provider")).value_or(QStringLiteral("MSDASQL")).trimmed();
    switch (providerNamed(provider)) {
    case Provider::SqlServer:
        return sqlServerTarget(oledb);
    case Provider::OdbcBridge:
        return odbcBridgeTarget(oledb);
    case Provider::Unknown:
        break;
    }
    // Reached only for an unknown provider, with the text ADO gives for one.
    throw EDatabaseError(providerNotFoundText());
}

} // namespace data
