// The HTML export of the workbench's result grid holding 100,000 and then 1,000,000 rows x 10 columns from
// the SQL Server stand-in, against writing the same number of bytes to a file in the same folder. Each round
// runs the export and the plain write one after the other (which one first alternates from round to round),
// both into the page cache and then both onto the disk; the ratios are the medians of the rounds' ratios.
//
// Usage: export_bench [rows[,rows...]] [rounds] [folder]   (runs on Qt's offscreen platform; the folder
//                                                          defaults to the system's temporary folder)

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

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString statementFor(std::uint64_t rows)
{
    return QStringLiteral("select top %1 * from big").arg(rows);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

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

// The wall and CPU seconds of one run; the CPU time is this thread's, user and system.
struct Run {
    double seconds;
    double cpuSeconds;
};

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

class Stopwatch {
public:
    Stopwatch() : cpuStart_(threadCpuSeconds()) { timer_.start(); }
    Run stop() const { return {double(timer_.nsecsElapsed()) / 1e9, threadCpuSeconds() - cpuStart_}; }

private:
    QElapsedTimer timer_;
    double cpuStart_;
};

Run exportRun(TfrmQA& window, const QString& fileName, bool toDisk)
{
    const Stopwatch stopwatch;
    gridexport::SaveGridToHTML(window.DataGridRes, fileName, true);
    if (toDisk)
        flushToDisk(fileName);
    return stopwatch.stop();
}

// The yardstick: the same number of bytes written to a new file in blocks of 1 MiB and closed.
Run plainWriteRun(const QString& fileName, qint64 bytes, bool toDisk)
{
    const QByteArray block(1 << 20, 'x');
    const Stopwatch stopwatch;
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
    return stopwatch.stop();
}

// The seconds of each round and their ratios.
struct Series {
    std::vector<double> exportSeconds, plainSeconds, ratios, cpuRatios;

    void add(const Run& exportRun, const Run& plainRun)
    {
        exportSeconds.push_back(exportRun.seconds);
        plainSeconds.push_back(plainRun.seconds);
        ratios.push_back(exportRun.seconds / plainRun.seconds);
        cpuRatios.push_back(exportRun.cpuSeconds / plainRun.cpuSeconds);
    }
    void print(const char* what) const
    {
        std::printf("%s export %.3f s vs plain write %.3f s (medians): ratio %.2f, cpu %.2f (medians of the rounds' "
                    "ratios)\n",
                    what, median(exportSeconds), median(plainSeconds), median(ratios), median(cpuRatios));
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication application(argc, argv);
    QList<std::uint64_t> sizes;
    for (const QString& size : (argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("100000,1000000")).split(u','))
        sizes.append(size.toULongLong());
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir output(argc > 3 ? QString::fromLocal8Bit(argv[3]) + QStringLiteral("/export_bench-XXXXXX")
                                  : QString());
    if (!output.isValid() || sizes.contains(0) || rounds < 1) {
        std::fprintf(stderr, "export_bench: no folder to write in, or no rows or rounds\n");
        return 1;
    }

    const data::OdbcEnvironment odbc;
    tds::StandInServer server;
    server.addLogin(QStringLiteral("sa"), QStringLiteral("secret"));
    for (const std::uint64_t rows : sizes)
        server.answer(statementFor(rows), tds::Reply{tds::benchmarkResult(rows)});
    if (!server.start())
        return 1;
    ConnStr = QStringLiteral("Provider=SQLOLEDB.1;Password=secret;User ID=sa;Data Source=127.0.0.1,%1").arg(server.port());

    TfrmQA window;
    window.show();
    QApplication::processEvents();
    const QString exportFile = output.filePath(QStringLiteral("export.HTML"));
    const QString plainFile = output.filePath(QStringLiteral("plain.bin"));
    for (const std::uint64_t rows : sizes) {
        window.reQuery->setPlainText(statementFor(rows));
        window.bQuery->click();
        if (!window.DataGridRes->isVisible() || window.ADOQuerySql.RecordCount() != qint64(rows)) {
            std::fprintf(stderr, "export_bench: the grid did not show the result: %s\n",
                         qPrintable(window.MemoRes->toPlainText()));
            return 1;
        }
        // Each run starts with nothing left to write back, and leaves no file behind.
        qint64 bytes = 0;
        const auto exportOnce = [&](bool toDisk) {
            ::sync();
            const Run run = exportRun(window, exportFile, toDisk);
            bytes = QFileInfo(exportFile).size();
            QFile::remove(exportFile);
            return run;
        };
        const auto plainOnce = [&](bool toDisk) {
            ::sync();
            const Run run = plainWriteRun(plainFile, bytes, toDisk);
            QFile::remove(plainFile);
            return run;
        };
        exportOnce(false); // the size for the plain write
        Series written, onDisk;
        for (int round = 1; round <= rounds; ++round) {
            for (const bool toDisk : {false, true}) {
                Run exportRound{}, plainRound{};
                if (round % 2) {
                    exportRound = exportOnce(toDisk);
                    plainRound = plainOnce(toDisk);
                } else {
                    plainRound = plainOnce(toDisk);
                    exportRound = exportOnce(toDisk);
                }
                (toDisk ? onDisk : written).add(exportRound, plainRound);
            }
            std::printf("round %d: written: export %.3f s, plain %.3f s; on disk: export %.3f s, plain %.3f s\n", round,
                        written.exportSeconds.back(), written.plainSeconds.back(), onDisk.exportSeconds.back(),
                        onDisk.plainSeconds.back());
            std::fflush(stdout);
        }
        std::printf("\n%llu rows x 10 columns, %.1f MB of HTML (and as many bytes written plainly) in %s, %d rounds\n",
                    static_cast<unsigned long long>(rows), bytes / 1e6, qPrintable(output.path()), rounds);
        written.print("written (closed, in the page cache):");
        onDisk.print("on disk (closed and fdatasync'ed):  ");
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}
