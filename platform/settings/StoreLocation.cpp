/*
 * Builds the store paths afresh on each call from Qt's generic configuration location, so a
 * changed environment takes effect at once.
 */
#include "StoreLocation.h"

#include <QStandardPaths>

namespace settings {

QString storeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Ostrand");
}

QString settingsFilePath()
{
    return storeFolder() + QStringLiteral("/korvel-qa.ini");
}

QString keyFilePath()
{
    return storeFolder() + QStringLiteral("/korvel-qa.key");
}

} // namespace settings
