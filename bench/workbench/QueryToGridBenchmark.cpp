// From the press of "Запрос" to the grid shown, for 1,000,000 rows x 10 columns from the SQL Server
// stand-in, against the data layer's own open and read-through of the same rows in the same run; and the
// memory the program holds once the grid shows them, against what the open dataset alone holds.
//
// Usage: workbench_bench [rows] [rounds]     (runs on Qt's offscreen platform)

#include "Unit1.h"
#include "data/OdbcEnvironment.h"
#include "data/TADOConnection.h"
#include "data/TADOQuery.h"
#include "tds/DemoDatabase.h"
#include "tds/StandInServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>

namespace {

const QString Statement = QStringLiteral("select * from big");

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct Measure {
    double seconds;
    double bytesHeld;
};

// The data layer alone: open on a fresh connection and read through to the last record.
Measure dataLayerRun(const QString& connectionString)
{
    const std::size_t before = heapInUse();
    QElapsedTimer timer;
    timer.start();
    data::TADOConnection connection;
    connection.SetConnectionString(connectionString);
    connection.Open();
    data::TADOQuery query;
    query.SetConnection(&connection);
    query.SetSQLText(Statement);
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    return {seconds, double(heapInUse() - before)};
}

// The whole window: "Запрос" pressed on a freshly created main window, until the grid is shown.
Measure windowRun()
{
    const std::size_t before = heapInUse();
    TfrmQA window;
    window.show();
    QApplication::processEvents();
    window.reQuery->setPlainText(Statement);
    QElapsedTimer timer;
    timer.start();
    window.bQuery->click();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!window.DataGridRes->isVisible() || window.ADOQuerySql.RecordCount() == 0) {
        std::fprintf(stderr, "workbench_bench: the grid did not show the result: %s\n",
                     qPrintable(window.MemoRes->toPlainText()));
        std::exit(1);
    }
    return {seconds, double(heapInUse() - before)};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication application(argc, argv);
    const std::uint64_t rows = argc > 1 ? std::stoull(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;

    const data::OdbcEnvironment odbc;
    tds::StandInServer server;
    server.addLogin(QStringLiteral("sa"), QStringLiteral("secret"));
    server.answer(Statement, tds::Reply{tds::benchmarkResult(rows)});
    if (!server.start())
        return 1;
    const QString connectionString =
        QStringLiteral("Provider=SQLOLEDB.1;Password=secret;User ID=sa;Data Source=127.0.0.1,%1").arg(server.port());
    ConnStr = connectionString;

    Measure bestData{1e9, 0};
    Measure bestWindow{1e9, 0};
    for (int round = 1; round <= rounds; ++round) {
        const Measure dataLayer = dataLayerRun(connectionString);
        const Measure window = windowRun();
        std::printf("round %d: data layer %.3f s, %.1f MB; window %.3f s, %.1f MB\n", round, dataLayer.seconds,
                    dataLayer.bytesHeld / 1e6, window.seconds, window.bytesHeld / 1e6);
        if (dataLayer.seconds < bestData.seconds)
            bestData = dataLayer;
        if (window.seconds < bestWindow.seconds)
            bestWindow = window;
    }
    std::printf("\n%llu rows x 10 columns, best of %d rounds\n", static_cast<unsigned long long>(rows), rounds);
    std::printf("time: press to grid %.3f s vs data layer open and read-through %.3f s: ratio %.2f\n",
                bestWindow.seconds, bestData.seconds, bestWindow.seconds / bestData.seconds);
    std::printf("memory: window holds %.1f MB vs the dataset alone %.1f MB: ratio %.2f\n", bestWindow.bytesHeld / 1e6,
                bestData.bytesHeld / 1e6, bestWindow.bytesHeld / bestData.bytesHeld);
    return 0;
}
