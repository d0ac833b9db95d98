/*
 * Checks how an export creates or replaces its output file, using RecordingExport over a
 * SqliteGrid of two records. RecordingExport records each writer call and writes one line per
 * call. expectCannotCreate checks that a failed create throws app::EFCreateError naming the
 * absolute path and the system's reason, and that it makes no writer calls, leaves the stream
 * closed and leaves no file. Later tests cover a device that fails on its last bytes, and the
 * gridexport HTML entry points, which must leave the current record where it was.
 */
#include "GridExportHTML.h"
#include "RecordingExport.h"
#include "grid/SqliteGrid.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The file an export writes: created or replaced before the walk, closed after it.
class ExportFile : public SqliteGrid {
protected:
    ExportFile()
    {
        makeNumberedTable(2);
        open(u"select id, name from t order by id"_s);
        makeColumns();
    }

    void expectCannotCreate(const QString& path, const QString& reason)
    {
        RecordingExport exporter(&grid, path, true);
        try {
            exporter.SaveDocument();
            ADD_FAILURE() << "the file was created";
        } catch (const app::EFCreateError& error) {
            // The expected message uses the absolute path, so the path passed in may be relative.
            EXPECT_EQ(error.message(), u"Cannot create file \"%1\". %2"_s.arg(QFileInfo(path).absoluteFilePath(), reason));
        }
        EXPECT_TRUE(exporter.calls.isEmpty());
        EXPECT_FALSE(exporter.streamOpen());
        EXPECT_FALSE(QFileInfo::exists(path));
    }
};

TEST_F(ExportFile, IsReplacedWithoutAsking)
{
    const QString path = directory.filePath(u"export.txt"_s);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(10000, 'x'));
    old.close();

    RecordingExport exporter(&grid, path, true);
    // The stream is opened and closed within SaveDocument only.
    EXPECT_FALSE(exporter.streamOpen());
    exporter.SaveDocument();

    EXPECT_FALSE(exporter.streamOpen());
    // None of the 10000 old bytes remain, so the file was truncated, not written over in place.
    EXPECT_EQ(fileBytes(path), "begin\nheader\nrow 1 at 0\nrow 2 at 1\nfooter at 2\nend\n");
}

TEST_F(ExportFile, InAMissingFolderIsNotCreatedAndNothingIsWalked)
{
    expectCannotCreate(directory.filePath(u"missing/export.txt"_s), u"No such file or directory"_s);
}

TEST_F(ExportFile, UnderAFileIsNotCreated)
{
    const QString file = directory.filePath(u"plain"_s);
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    // A path below a regular file fails with ENOTDIR.
    expectCannotCreate(file + u"/export.txt"_s, u"Not a directory"_s);
}

TEST_F(ExportFile, InAReadOnlyFolderIsNotCreated)
{
    // Root is not stopped by permission bits, so the create would succeed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, whom folder permissions do not stop";
    const QString folder = directory.filePath(u"read-only"_s);
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

    // The folder has read and execute but no write permission, and the next line restores write
    // permission so the temporary directory can be removed.
    expectCannotCreate(folder + u"/export.txt"_s, u"Permission denied"_s);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

TEST_F(ExportFile, ThatCannotTakeItsLastBytesFailsTheExport)
{
    // /dev/full opens, but writes to it fail for lack of space.
    if (!QFileInfo(u"/dev/full"_s).isWritable())
        GTEST_SKIP() << "no writable /dev/full here";
    RecordingExport exporter(&grid, u"/dev/full"_s, true);

    try {
        exporter.SaveDocument();
        ADD_FAILURE() << "the export went through";
    } catch (const app::EWriteError& error) {
        EXPECT_EQ(error.message(), u"Stream write error"_s);
    }
    // The whole walk ran through "end" before the write failed, and the stream is closed even so.
    EXPECT_EQ(exporter.calls.last(), u"end"_s);
    EXPECT_FALSE(exporter.streamOpen());
}

TEST_F(ExportFile, ThroughTheHtmlEntryIsCreatedAndReplaced)
{
    const QString path = directory.filePath(u"export.HTML"_s);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();

    // The old content is replaced, and the current record is left at 1.
    gridexport::SaveGridToHTML(&grid, path, true);

    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(fileBytes(path).startsWith("old content"));
    EXPECT_EQ(query.RecNo(), 1);
}

TEST_F(ExportFile, ThroughTheHtmlEntryFailsBeforeAnyWalkWhenItCannotBeCreated)
{
    query.SetRecNo(2);
    const QString path = directory.filePath(u"missing/export.HTML"_s);

    // The create fails before any walk, so the record set on the first line stays at 2.
    EXPECT_THROW(gridexport::ExportGridToHTML(&grid, path, true), app::EFCreateError);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(query.RecNo(), 2);
}

} // namespace
