#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace tds {

// The server's single-byte code page (Cyrillic_General_CI_AS uses 1251). Characters outside it become '?'.
void appendCodePage1251(QByteArray& out, QStringView text);
QString fromCodePage1251(QByteArrayView bytes);

} // namespace tds
