#pragma once

#include <QByteArray>

namespace tds {

// The answer to the client's PRELOGIN: server version, encryption not supported, no instance, no MARS.
QByteArray preloginResponse();

} // namespace tds
