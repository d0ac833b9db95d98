/*
 * Turns registry-style key paths into lists of key names, and maps such a list to a group of the
 * settings file.
 */
#include "KeyPath.h"

namespace settings {

QStringList resolveKeyPath(const QStringList& current, const QString& path)
{
    QStringList key = path.startsWith(u'\\') ? QStringList() : current;
    key += path.split(u'\\', Qt::SkipEmptyParts);
    return key;
}

std::optional<QString> settingsGroup(const QStringList& key)
{
    if (key.size() < 2 || key[0].compare(u"SOFTWARE", Qt::CaseInsensitive) != 0
        || key[1].compare(u"Ostrand", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // "SOFTWARE\Ostrand\frmQA\Grid" gives "frmQA/Grid", while the program key alone gives "".
    return key.mid(2).join(u'/');
}

} // namespace settings
