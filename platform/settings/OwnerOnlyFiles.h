#pragma once

#include <QString>

namespace settings {

// Creates the folder with mode 0700 when it is missing (its parents with the default mode); a folder
// that exists keeps its mode. False when it cannot be made.
bool makeOwnerOnlyFolder(const QString& path);

// Creates an empty file with mode 0600 when nothing exists at path; never visible to others, not even
// briefly. False when it cannot be made.
bool makeOwnerOnlyFile(const QString& path);

// Whether the file's owner may write it, judged by its mode alone, so that a settings file the user made
// read-only stays unwritten even for root.
bool ownerMayWrite(const QString& path);

// Sets the file's mode back to 0600.
void keepOwnerOnly(const QString& path);

} // namespace settings
