/*
 * Each builder quotes its name or value first and then passes the whole text to
 * data::escapeForParameterParsing. For example, a]b becomes [a]]b] and it's becomes N'it''s'.
 */
#include "BuiltStatements.h"

#include "data/CommandText.h"

QString bracketedIdentifier(const QString& name)
{
    return u'[' + QString(name).replace(u']', QStringLiteral("]]")) + u']';
}

QString unicodeStringLiteral(const QString& value)
{
    return QStringLiteral("N'") + QString(value).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString databaseSwitchStatement(const QString& database)
{
    return data::escapeForParameterParsing(QStringLiteral("use ") + bracketedIdentifier(database));
}

QString tablePreviewStatement(const QString& table)
{
    return data::escapeForParameterParsing(QStringLiteral("select top 100 * from ") + bracketedIdentifier(table));
}

QString passwordChangeStatement(const QString& login, const QString& newPassword)
{
    return data::escapeForParameterParsing(QStringLiteral("--Изменение пароля\r\nexec sp_password null, ") +
                                           unicodeStringLiteral(newPassword) + QStringLiteral(", ") +
                                           unicodeStringLiteral(login));
}
