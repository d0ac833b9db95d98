#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace settings {

// A registry key path under HKEY_CURRENT_USER as its key names from the root. A path that begins with
// the separator "\" is taken from the root, any other from `current`; empty names (doubled or trailing
// separators) are skipped.
QStringList resolveKeyPath(const QStringList& current, const QString& path);

// Where a key lives in the settings file. The file holds the program's own key "\SOFTWARE\Ostrand"
// (these two names compared without regard to case) and nothing else: that key's values are the file's
// top level (the empty group), a sub-key's values its group ("frmQA"), and a deeper sub-key's values a
// nested group ("frmQA/Grid"; sub-key names are case-sensitive there). Keys outside it have no place.
std::optional<QString> settingsGroup(const QStringList& key);

} // namespace settings
