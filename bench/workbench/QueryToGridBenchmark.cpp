// From the press of "Запрос" to the grid shown, for 1,000,000 rows x 10 columns from the SQL Server
// stand-in, against the data layer's own connection, open and read-through of the same rows; each in a
// process of its own, in turns, round after round. Prints the medians, the paired time ratio and the
// resident memory each adds at its peak and holds at the end.
//
// Usage: workbench_bench [rows] [rounds]                 (runs on Qt's offscreen platform)
//        workbench_bench --measure layer|window PORT    (one of them against a stand-in on PORT, such as
//        tds-standin, whose login sa/secret reads a million rows from "select * from big"; for profiling)
//        workbench_bench --measure layer|window PORT ROWS   (the same over "select top ROWS * from big")

#include "Unit1.h"
#include "data/OdbcEnvironment.h"
#include "data/TADOConnection.h"
#include "data/TADOQuery.h"
#include "tds/DemoDatabase.h"
#include "tds/StandInServer.h"

#include "ProcessMeasure.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {

const QString Statement = QStringLiteral("select * from big");
const QString Layer = QStringLiteral("layer");
const QString Window = QStringLiteral("window");

QString connectionStringFor(quint16 port)
{
    return QStringLiteral("Provider=SQLOLEDB.1;Password=secret;User ID=sa;Data Source=127.0.0.1,%1").arg(port);
}

// The data layer alone: connect, open and read through to the last record.
void dataLayerRun(quint16 port, const QString& sql, bench::Figures& figures)
{
    const bench::Stretch stretch;
    data::TADOConnection connection;
    connection.SetConnectionString(connectionStringFor(port));
    connection.Open();
    data::TADOQuery query;
    query.SetConnection(&connection);
    query.SetBrowseBaseTables(true); // as the window's result query does
    query.SetSQLText(sql);
    query.Open();
    std::size_t rows = 0;
    for (query.First(); !query.Eof(); query.Next())
        ++rows;
    stretch.finish(figures);
    figures["rows"] = double(rows);
}

// The whole window: "Запрос" pressed on a freshly shown main window, until the grid is shown.
void windowRun(quint16 port, const QString& sql, bench::Figures& figures)
{
    ConnStr = connectionStringFor(port);
    TfrmQA window;
    window.show();
    QApplication::processEvents();
    window.reQuery->setPlainText(sql);
    const bench::Stretch stretch;
    window.bQuery->click();
    stretch.finish(figures);
    if (!window.DataGridRes->isVisible() || window.ADOQuerySql.RecordCount() == 0) {
        std::fprintf(stderr, "workbench_bench: the grid did not show the result: %s\n",
                     qPrintable(window.MemoRes->toPlainText()));
        std::exit(1);
    }
    figures["rows"] = double(window.ADOQuerySql.RecordCount());
}

int measure(const QString& what, quint16 port, const QString& sql)
{
    const data::OdbcEnvironment odbc;
    bench::Figures figures;
    if (what == Window)
        windowRun(port, sql, figures);
    else
        dataLayerRun(port, sql, figures);
    bench::report(figures);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if ((arguments.size() == 4 || arguments.size() == 5) && arguments[1] == u"--measure")
        return measure(arguments[2], quint16(arguments[3].toUInt()),
                       arguments.size() == 5 ? QStringLiteral("select top %1 * from big").arg(arguments[4].toULongLong())
                                             : Statement);

    const std::uint64_t rows = argc > 1 ? std::stoull(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;

    tds::StandInServer server;
    server.addLogin(QStringLiteral("sa"), QStringLiteral("secret"));
    server.answer(Statement, tds::Reply{tds::benchmarkResult(rows)});
    if (!server.start())
        return 1;
    const QString port = QString::number(server.port());

    std::map<QString, std::vector<double>> seconds, cpuSeconds, peak, held;
    std::vector<double> ratios, cpuRatios;
    for (int round = 0; round < rounds; ++round) {
        std::map<QString, bench::Figures> figures;
        // The order alternates, so that whatever else loads the machine falls on both alike.
        for (const QString& what : round % 2 ? QStringList{Window, Layer} : QStringList{Layer, Window}) {
            figures[what] = bench::runMeasuring({QStringLiteral("--measure"), what, port});
            seconds[what].push_back(figures[what].at("seconds"));
            cpuSeconds[what].push_back(figures[what].at("cpuSeconds"));
            peak[what].push_back(figures[what].at("peakBytes"));
            held[what].push_back(figures[what].at("heldBytes"));
        }
        if (figures[Window].at("rows") != figures[Layer].at("rows"))
            return 1;
        ratios.push_back(figures[Window].at("seconds") / figures[Layer].at("seconds"));
        cpuRatios.push_back(figures[Window].at("cpuSeconds") / figures[Layer].at("cpuSeconds"));
        std::printf("round %d: data layer %.3f s, window %.3f s\n", round + 1, figures[Layer].at("seconds"),
                    figures[Window].at("seconds"));
        std::fflush(stdout);
    }

    std::printf("\n%llu rows x 10 columns; medians of %d rounds (each in a process of its own)\n",
                static_cast<unsigned long long>(rows), rounds);
    for (const QString& what : {Layer, Window})
        std::printf("%-7s %8.3f s  cpu %7.3f s  peak %7.1f MiB  held %7.1f MiB\n", qPrintable(what),
                    bench::median(seconds[what]), bench::median(cpuSeconds[what]), bench::median(peak[what]) / 1048576,
                    bench::median(held[what]) / 1048576);
    std::printf("press to grid / data layer: time %.2f, cpu %.2f (medians of the rounds' ratios); memory: peak %.2f, "
                "held %.2f\n",
                bench::median(ratios), bench::median(cpuRatios), bench::median(peak[Window]) / bench::median(peak[Layer]),
                bench::median(held[Window]) / bench::median(held[Layer]));
    return 0;
}
