/*
 * Reads a file whole with POSIX calls, in 64 KiB chunks. Any failure to open or read raises the
 * same "Cannot open file" Exception.
 */
#include "FileContent.h"

#include "Exception.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

[[noreturn]] void cannotOpen(const QString& fileName, int error)
{
    throw Exception(QStringLiteral("Cannot open file \"%1\". %2")
                        .arg(QFileInfo(fileName).absoluteFilePath(), QString::fromLocal8Bit(std::strerror(error))));
}

// Closes the descriptor on every path.
class Descriptor {
public:
    // Descriptor owns the descriptor, so it is closed also when cannotOpen throws in the middle of
    // the loop.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

QByteArray readWholeFile(const QString& fileName)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        cannotOpen(fileName, errno);
    const Descriptor file(fd);

    QByteArray content;
    char chunk[65536];
    for (;;) {
        // A read of 0 is end of file; an interrupted read is retried; any other failure ends the
        // read.
        const ssize_t count = ::read(file.get(), chunk, sizeof chunk);
        if (count == 0)
            return content;
        if (count > 0)
            content.append(chunk, count);
        else if (errno != EINTR)
            // A directory opens, but does not read.
            cannotOpen(fileName, errno);
    }
}

} // namespace app
