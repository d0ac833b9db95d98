// The HTML export of the workbench's result grid holding 1,000,000 rows x 10 columns from the SQL Server
// stand-in, against writing the same number of bytes to a file in the same folder in the same run.
//
// Usage: export_bench [rows] [rounds] [folder]     (runs on Qt's offscreen platform; the folder defaults
//                                                    to the system's temporary folder)

#include "GridExportHTML.h"
#include "Unit1.h"
#include "data/OdbcEnvironment.h"
#include "tds/DemoDatabase.h"
#include "tds/StandInServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString Statement = QStringLiteral("select * from big");

// Makes the file's bytes reach the disk.
void flushToDisk(const QString& fileName)
{
    const int descriptor = ::open(QFile::encodeName(fileName).constData(), O_WRONLY);
    if (descriptor < 0 || ::fdatasync(descriptor) != 0) {
        std::perror("export_bench: fdatasync");
        std::exit(1);
    }
    ::close(descriptor);
}

double exportRun(TfrmQA& window, const QString& fileName, bool toDisk)
{
    QElapsedTimer timer;
    timer.start();
    gridexport::SaveGridToHTML(window.DataGridRes, fileName, true);
    if (toDisk)
        flushToDisk(fileName);
    return timer.nsecsElapsed() / 1e9;
}

// The yardstick: the same number of bytes written to a new file in blocks of 1 MiB and closed.
double plainWriteRun(const QString& fileName, qint64 bytes, bool toDisk)
{
    const QByteArray block(1 << 20, 'x');
    QElapsedTimer timer;
    timer.start();
    const int descriptor = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0) {
        std::perror("export_bench: open");
        std::exit(1);
    }
    for (qint64 left = bytes; left > 0;) {
        const ssize_t written = ::write(descriptor, block.constData(), std::size_t(std::min<qint64>(left, block.size())));
        if (written <= 0) {
            std::perror("export_bench: write");
            std::exit(1);
        }
        left -= written;
    }
    if (toDisk && ::fdatasync(descriptor) != 0) {
        std::perror("export_bench: fdatasync");
        std::exit(1);
    }
    ::close(descriptor);
    return timer.nsecsElapsed() / 1e9;
}

struct Best {
    double exportSeconds = 1e9;
    double plainSeconds = 1e9;
    qint64 bytes = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication application(argc, argv);
    const std::uint64_t rows = argc > 1 ? std::stoull(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir output(argc > 3 ? QString::fromLocal8Bit(argv[3]) + QStringLiteral("/export_bench-XXXXXX")
                                  : QString());
    if (!output.isValid()) {
        std::fprintf(stderr, "export_bench: no folder to write in\n");
        return 1;
    }

    const data::OdbcEnvironment odbc;
    tds::StandInServer server;
    server.addLogin(QStringLiteral("sa"), QStringLiteral("secret"));
    server.answer(Statement, tds::Reply{tds::benchmarkResult(rows)});
    if (!server.start())
        return 1;
    ConnStr = QStringLiteral("Provider=SQLOLEDB.1;Password=secret;User ID=sa;Data Source=127.0.0.1,%1").arg(server.port());

    TfrmQA window;
    window.show();
    QApplication::processEvents();
    window.reQuery->setPlainText(Statement);
    window.bQuery->click();
    if (!window.DataGridRes->isVisible() || window.ADOQuerySql.RecordCount() == 0) {
        std::fprintf(stderr, "export_bench: the grid did not show the result: %s\n",
                     qPrintable(window.MemoRes->toPlainText()));
        return 1;
    }

    const QString exportFile = output.filePath(QStringLiteral("export.HTML"));
    const QString plainFile = output.filePath(QStringLiteral("plain.bin"));
    // Each run starts with nothing left to write back, and leaves no file behind.
    const auto measure = [&](bool toDisk, Best& best) {
        ::sync();
        const double exportSeconds = exportRun(window, exportFile, toDisk);
        const qint64 bytes = QFileInfo(exportFile).size();
        QFile::remove(exportFile);
        ::sync();
        const double plainSeconds = plainWriteRun(plainFile, bytes, toDisk);
        QFile::remove(plainFile);
        best.exportSeconds = std::min(best.exportSeconds, exportSeconds);
        best.plainSeconds = std::min(best.plainSeconds, plainSeconds);
        best.bytes = bytes;
        return std::pair{exportSeconds, plainSeconds};
    };

    Best written;
    Best onDisk;
    for (int round = 1; round <= rounds; ++round) {
        const auto [exportSeconds, plainSeconds] = measure(false, written);
        const auto [exportDisk, plainDisk] = measure(true, onDisk);
        std::printf("round %d: written: export %.3f s, plain %.3f s; on disk: export %.3f s, plain %.3f s\n", round,
                    exportSeconds, plainSeconds, exportDisk, plainDisk);
    }

    std::printf("\n%llu rows x 10 columns, %.1f MB of HTML in %s, best of %d rounds\n",
                static_cast<unsigned long long>(rows), written.bytes / 1e6, qPrintable(output.path()), rounds);
    std::printf("written (closed, in the page cache): export %.3f s vs plain write %.3f s: ratio %.2f\n",
                written.exportSeconds, written.plainSeconds, written.exportSeconds / written.plainSeconds);
    std::printf("on disk (closed and fdatasync'ed):   export %.3f s vs plain write %.3f s: ratio %.2f\n",
                onDisk.exportSeconds, onDisk.plainSeconds, onDisk.exportSeconds / onDisk.plainSeconds);
    return 0;
}
