/*
 * Turns a "description|pattern" filter into Qt's name-filter form, one entry per pair. For
 * example, "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log);;All (*)".
 */
#include "FileFilter.h"

#include <QStringList>

namespace app {

QString qtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // A last description with no pattern after it is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == u"*.*")
                pattern = QStringLiteral("*");
        }
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' '));
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace app
