#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace settings {

// The per-user registry (HKEY_CURRENT_USER) as far as the program uses it: the settings file
// settingsFilePath(), an INI file read and written through QSettings. Which keys it holds, and where,
// is settingsGroup()'s rule; any other key cannot be opened. While no key is open, every value reads
// as missing and every write fails.
//
// Values are strings. The file holds only text, so there is no separate expandable-string type. A value
// is "of another type" when QSettings reads it back as anything but a string: a list (a value with
// unquoted commas), and the "@Type(...)" forms that QSettings writes for other values (@ByteArray,
// @Rect, @Invalid, @Variant, ...). Value names are plain names without "/" or "\".
//
// Each write goes to the file at once and leaves it readable and writable by its owner only (0600), in
// a folder of mode 0700 when the store made the folder. A file without the owner's write permission is
// never written.
class TRegistry {
public:
    TRegistry(); // looks up where the settings file is

    // Opens the key; a path beginning with "\" is taken from the root, any other from the open key.
    // With canCreate, the key is made when missing, with every level above it; a key that holds no
    // values yet leaves no trace in the file. Without canCreate, the key must hold values or sub-keys.
    // On failure the key that was open stays open.
    bool OpenKey(const QString& path, bool canCreate);

    bool ValueExists(const QString& name) const;

    // The value's text up to its first NUL character; empty when the value is missing. A value of
    // another type fails with "Invalid data type for '<name>'".
    QString ReadString(const QString& name) const;

    // Stores the value in the file at once. A write that fails leaves the value as it was and fails with
    // "Failed to set data for '<name>'".
    void WriteString(const QString& name, const QString& value);

private:
    bool makeFile() const;
    QString settingsKey(const QString& name) const;

    QString filePath_;
    QStringList currentKey_;
    std::optional<QString> group_; // the open key's group in the file ("" for the top level); none while no key is open
};

} // namespace settings
