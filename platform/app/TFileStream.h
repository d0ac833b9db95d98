#pragma once

#include "Exception.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace app {

// A file that could not be created; the message names the full path and the system's reason.
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

// Fewer bytes reached the file than were handed to it.
class EWriteError : public Exception {
public:
    EWriteError() : Exception(QStringLiteral("Stream write error")) {}
};

// A file opened for writing in create mode: created, or emptied when it exists. Writes are collected in a
// buffer of its own and reach the file when the buffer fills and when the stream is closed. Close reports a
// final write that fails; destroying an open stream closes it without reporting.
class TFileStream {
public:
    // Throws EFCreateError when the file cannot be created or opened.
    explicit TFileStream(const QString& fileName);
    ~TFileStream();
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    // Throws EWriteError when the file takes fewer bytes than given; what reached it stays.
    void WriteBuffer(QByteArrayView bytes);
    // Writes what the buffer holds and closes the file; throws EWriteError when that write fails (the file
    // is closed all the same). Closing a closed stream does nothing.
    void Close();

private:
    void flush();
    void writeThrough(const char* data, qsizetype size);

    int descriptor_ = -1;
    QByteArray buffer_;
};

} // namespace app
