/*
 * Implements TRegistry over an INI file. OpenKey resolves a path, maps it to a group with
 * settingsGroup and records both. The read and write methods then address values as group-prefixed
 * keys, using a fresh QSettings on the same file for each call. group_ is the shared state: while
 * it holds nothing, every read reports missing and every write throws.
 */
#include "Registry.h"

#include "KeyPath.h"
#include "OwnerOnlyFiles.h"
#include "StoreLocation.h"
#include "app/Exception.h"

#include <QFileInfo>
#include <QSettings>

namespace settings {

TRegistry::TRegistry() : filePath_(settingsFilePath()) {}

bool TRegistry::OpenKey(const QString& path, bool canCreate)
{
    const QStringList key = resolveKeyPath(currentKey_, path);
    const std::optional<QString> group = settingsGroup(key);
    if (!group)
        return false;
    if (canCreate) {
        if (!makeFile())
            return false;
    } else {
        if (!QFileInfo::exists(filePath_))
            return false;
        // The top-level group is accepted as soon as the file exists; a sub-key must already hold
        // a value or a child group.
        if (!group->isEmpty()) {
            QSettings file(filePath_, QSettings::IniFormat);
            file.beginGroup(*group);
            if (file.childKeys().isEmpty() && file.childGroups().isEmpty())
                return false;
        }
    }
    // Both are set only after every check has passed, so a failed open leaves the previous key
    // open.
    currentKey_ = key;
    group_ = group;
    return true;
}

bool TRegistry::ValueExists(const QString& name) const
{
    return group_ && QSettings(filePath_, QSettings::IniFormat).contains(settingsKey(name));
}

QString TRegistry::ReadString(const QString& name) const
{
    if (!group_)
        return {};
    const QSettings file(filePath_, QSettings::IniFormat);
    const QString key = settingsKey(name);
    if (!file.contains(key))
        return {};
    const QVariant value = file.value(key);
    // A list or @Type value reads back as another type and is refused rather than converted.
    if (value.typeId() != QMetaType::QString)
        throw app::Exception(QStringLiteral("Invalid data type for '%1'").arg(name));
    QString text = value.toString();
    // For example, "ab\0cd" comes back as "ab".
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

void TRegistry::WriteString(const QString& name, const QString& value)
{
    const auto failed = [&] { return app::Exception(QStringLiteral("Failed to set data for '%1'").arg(name)); };
    // ownerMayWrite is checked after makeFile, so a file just made with mode 0600 passes.
    if (!group_ || !makeFile() || !ownerMayWrite(filePath_))
        throw failed();
    QSettings file(filePath_, QSettings::IniFormat);
    const QString key = settingsKey(name);
    // The previous value is kept so that a failed sync can be undone in the cache.
    const std::optional<QVariant> previous = file.contains(key) ? std::optional(file.value(key)) : std::nullopt;
    file.setValue(key, value);
    file.sync();
    if (file.status() != QSettings::NoError) {
        // QSettings keeps an unwritten change in its per-process cache and would write it with the next
        // successful sync, and show it to every reader until then; put the value back as it was.
        if (previous)
            file.setValue(key, *previous);
        else
            file.remove(key);
        throw failed();
    }
    // Each successful write ends with the file at mode 0600, whatever mode the write left behind.
    keepOwnerOnly(filePath_);
}

// The file stands for the program's key, so opening that key with canCreate makes it, owner-only.
bool TRegistry::makeFile() const
{
    return makeOwnerOnlyFolder(QFileInfo(filePath_).path()) && makeOwnerOnlyFile(filePath_);
}

QString TRegistry::settingsKey(const QString& name) const
{
    // Top-level values use the bare name; in group "frmQA", the name "Top" becomes "frmQA/Top".
    return group_->isEmpty() ? name : *group_ + u'/' + name;
}

} // namespace settings
