#pragma once

#include <QString>

namespace settings {

// The per-user store lives in <configuration folder>/Ostrand, the configuration folder being
// $XDG_CONFIG_HOME or ~/.config. The environment is consulted on every call.
QString storeFolder();

// <store folder>/korvel-qa.ini: the settings file.
QString settingsFilePath();

// <store folder>/korvel-qa.key: the key that protects stored passwords.
QString keyFilePath();

} // namespace settings
