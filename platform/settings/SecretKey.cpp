/*
 * Loads the per-user secretbox key from its file, creating the file when allowed. The constructor
 * initialises libsodium once per process and reads the file; when the file is absent, it either
 * throws or writes a new key and reads it back. Creation goes through a 0600 temporary file that
 * is then linked under the final name, and readKeyFile accepts only a regular file of exactly the
 * key's size. Key bytes are wiped after use and on a failed read.
 */
#include "SecretKey.h"

#include "OwnerOnlyFiles.h"
#include "StoreLocation.h"
#include "app/Exception.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {
namespace {

void initSodium()
{
    // The function-local static runs sodium_init once and thread-safely; a failure is remembered
    // and thrown again on every call.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw app::Exception(QStringLiteral("The password protection could not be initialised"));
}

bool writeAll(int fd, const unsigned char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        // An interrupted write is retried, and a zero-byte write counts as failure so the loop
        // cannot spin.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Writes a fresh key into a private temporary file and links it in under the final name, so the key
// file appears complete or not at all; when another process got there first, its key stands.
void createKeyFile(const QString& path)
{
    const auto cannotCreate = [&] {
        return app::Exception(QStringLiteral("The password key file '%1' cannot be created").arg(path));
    };
    if (!makeOwnerOnlyFolder(QFileInfo(path).path()))
        throw cannotCreate();
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    // mkostemp replaces the XXXXXX, creates the file exclusively with mode 0600 and opens it, so
    // the file is private from the start.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC); // mode 0600
    if (fd < 0)
        throw cannotCreate();
    std::array<unsigned char, crypto_secretbox_KEYBYTES> key;
    crypto_secretbox_keygen(key.data());
    // fsync runs before linking so that the key is on disk before it gets its final name.
    const bool written = writeAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    sodium_memzero(key.data(), key.size());
    const bool closed = ::close(fd) == 0;
    // Unlike rename, link fails with EEXIST instead of replacing a key that another process has
    // already linked, and that process's key then stands.
    const bool linked = written && closed
        && (::link(temporary.constData(), QFile::encodeName(path).constData()) == 0 || errno == EEXIST);
    ::unlink(temporary.constData());
    if (!linked)
        throw cannotCreate();
}

// False when the file does not exist.
bool readKeyFile(const QString& path, std::array<unsigned char, crypto_secretbox_KEYBYTES>& key)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // Only a missing file or a missing folder counts as absent; any other open error is thrown.
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR))
        return false;
    if (fd < 0)
        throw app::Exception(QStringLiteral("The password key file '%1' cannot be read").arg(path));
    struct stat status {};
    // Checking the size before reading rejects files that are too short or too long, and a short
    // read also counts as damage.
    const bool isKey = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
        && status.st_size == static_cast<off_t>(key.size())
        && ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    if (!isKey) {
        sodium_memzero(key.data(), key.size());
        throw app::Exception(QStringLiteral("The password key file '%1' is damaged").arg(path));
    }
    return true;
}

} // namespace

SecretKey::SecretKey(WhenMissing whenMissing)
{
    initSodium();
    const QString path = keyFilePath();
    if (readKeyFile(path, bytes_))
        return;
    if (whenMissing == WhenMissing::Fail)
        throw app::Exception(
            QStringLiteral("The stored password cannot be restored: the key file '%1' is missing").arg(path));
    createKeyFile(path);
    // Reading the key back, rather than keeping the generated bytes, makes a concurrent creator's
    // key the one used.
    if (!readKeyFile(path, bytes_))
        throw app::Exception(QStringLiteral("The password key file '%1' cannot be created").arg(path));
}

SecretKey::~SecretKey()
{
    sodium_memzero(bytes_.data(), bytes_.size());
}

} // namespace settings
