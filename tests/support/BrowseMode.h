#pragma once

#include <QStringList>

#include <algorithm>

// What opening a query that browses base tables (the main window's result query) sends to SQL Server: the
// statement between the switches of browse mode, which make the result's columns name their tables.
inline QStringList browsing(const QString& statement)
{
    return {QStringLiteral("SET NO_BROWSETABLE ON"), statement, QStringLiteral("SET NO_BROWSETABLE OFF")};
}

// The last count texts of a list (all of them when it holds fewer).
inline QStringList lastOf(const QStringList& texts, qsizetype count)
{
    return texts.mid(std::max<qsizetype>(0, texts.size() - count));
}
