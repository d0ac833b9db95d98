/*
 * Thin POSIX wrappers that create the store's folder and files with owner-only modes and check or
 * restore those modes, each working on the encoded native path.
 */
#include "OwnerOnlyFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

bool makeOwnerOnlyFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return true;
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    const QByteArray native = QFile::encodeName(path);
    // Losing a race to another creator counts as success only when what now exists is a folder.
    if (::mkdir(native.constData(), 0700) != 0)
        return errno == EEXIST && QFileInfo(path).isDir();
    // The umask may have taken bits away; put back exactly what is meant.
    return ::chmod(native.constData(), 0700) == 0;
}

bool makeOwnerOnlyFile(const QString& path)
{
    // O_EXCL makes creation and the 0600 mode a single step; an existing file is accepted
    // untouched, whatever its mode.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST;
    ::close(fd);
    return true;
}

bool ownerMayWrite(const QString& path)
{
    struct stat status {};
    // A failing stat, such as on a missing file, answers false.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_mode & S_IWUSR) != 0;
}

void keepOwnerOnly(const QString& path)
{
    ::chmod(QFile::encodeName(path).constData(), 0600);
}

} // namespace settings
