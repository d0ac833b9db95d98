/*
 * Exercises the stream that writes byte buffers to a named file. The constructor creates or
 * empties the file, or throws a create error naming the absolute path and the system's reason.
 * Bytes written must all be in the file, in order, once Close runs or the stream is destroyed. A
 * failing write surfaces as a write error, either on the write itself or on Close. Each test works
 * in its own temporary folder, and the failure tests use /dev/full where it exists and is
 * writable.
 */
#include "app/TFileStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Returns a marker instead of failing when the file cannot be opened, so a missing file shows up
// as a readable mismatch.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

class FileStream : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

TEST_F(FileStream, WritesEveryByteInOrderByTheTimeItIsClosed)
{
    // A 200 KiB block between two short pieces, so the order check covers one write much larger
    // than those around it.
    QByteArray large(200 * 1024, 'L');
    app::TFileStream stream(path(u"out"_s));
    stream.WriteBuffer("first ");
    stream.WriteBuffer(large);
    stream.WriteBuffer("last\r\n");
    // An empty buffer adds nothing, and calling Close a second time must neither throw nor change
    // the content.
    stream.WriteBuffer({});
    stream.Close();
    stream.Close();

    EXPECT_EQ(contentOf(path(u"out"_s)), "first " + large + "last\r\n");
}

TEST_F(FileStream, EmptiesAnExistingFileAndWritesItWhenDestroyed)
{
    QFile old(path(u"out"_s));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older and longer content");
    old.close();

    {
        app::TFileStream stream(path(u"out"_s));
        // The old content is already gone right after construction, before any write.
        EXPECT_EQ(QFileInfo(path(u"out"_s)).size(), 0);
        stream.WriteBuffer("new");
    }
    EXPECT_EQ(contentOf(path(u"out"_s)), "new");
}

TEST_F(FileStream, ThatCannotBeCreatedNamesTheFullPathAndTheReason)
{
    // The relative path resolves against the current folder, which is switched to the temporary
    // one and restored afterwards. The message must still show the absolute path.
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    try {
        app::TFileStream stream(u"missing/out.html"_s);
        ADD_FAILURE() << "the file was created";
    } catch (const app::EFCreateError& error) {
        EXPECT_EQ(error.message(),
                  u"Cannot create file \"%1/missing/out.html\". No such file or directory"_s.arg(folder.path()));
    }
    QDir::setCurrent(before);
}

TEST_F(FileStream, ReportsAWriteTheFileDoesNotTakeWhenItHappens)
{
    if (!QFileInfo(u"/dev/full"_s).isWritable())
        GTEST_SKIP() << "no writable /dev/full here";
    app::TFileStream stream(u"/dev/full"_s);
    try {
        // 100 KiB to /dev/full must fail on this very call.
        stream.WriteBuffer(QByteArray(100 * 1024, 'x'));
        ADD_FAILURE() << "the write went through";
    } catch (const app::EWriteError& error) {
        EXPECT_EQ(error.message(), u"Stream write error"_s);
    }
}

TEST_F(FileStream, ReportsAFailingLastWriteWhenClosed)
{
    if (!QFileInfo(u"/dev/full"_s).isWritable())
        GTEST_SKIP() << "no writable /dev/full here";
    app::TFileStream stream(u"/dev/full"_s);
    stream.WriteBuffer("a few bytes");

    // The short write may still be held back, so its failure shows at Close. Writes after that
    // keep failing, while a further Close no longer throws.
    EXPECT_THROW(stream.Close(), app::EWriteError);
    EXPECT_THROW(stream.WriteBuffer("more"), app::EWriteError);
    EXPECT_NO_THROW(stream.Close());
}

} // namespace
