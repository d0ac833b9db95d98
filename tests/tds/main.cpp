// tds-standin: the SQL Server stand-in on its own, for benchmarks and for trying the workbench by hand.
//
//   tds-standin [port]        listens on 127.0.0.1, port 14330 unless given; stops on Ctrl+C
//
// Login sa / secret. Databases master, tempdb and "Склад" (the default). It answers:
//   select db_name() as CurDb                             the current database, column CurDb
//   select [name] from master..sysdatabases [...]         master, tempdb, Склад (brackets optional)
//   select TABLE_NAME from INFORMATION_SCHEMA.TABLES [...] in Склад: big, Клиенты, Товары; elsewhere none
//   select * from Товары                                  3 rows: int, nvarchar, decimal(18,2), int, datetime (a NULL)
//   select * from Клиенты                                 3 rows: int, nvarchar, varchar, ntext (a NULL)
//   select * from big                                     1,000,000 rows x 10 columns, generated while sent
//   select top N * from big                               the first N rows of big
//   select top N * from Товары, Клиенты                   all their rows
//   use <database>                                        switches the database (error 911 for others)
//   set ...                                               accepted; set textsize is honoured
// Tables may be written [name] or dbo.name. Tables outside Склад give error 208; anything else, error 50000.
//
// Connect with: Driver=FreeTDS;Server=127.0.0.1;Port=14330;UID=sa;PWD=secret;TDS_Version=7.4
#include "tds/DemoDatabase.h"
#include "tds/StandInServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const long port = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 14330;
    if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "usage: tds-standin [port]\n");
        return 2;
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before any thread starts, so only the wait below receives them. A shell may start a
    // background program with SIGINT ignored, which would discard it; hence the default action first.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    tds::StandInServer server;
    server.addLogin(QStringLiteral("sa"), QStringLiteral("secret"));
    tds::installDemoDatabase(server);
    if (!server.start(quint16(port))) {
        std::fprintf(stderr, "tds-standin: cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    std::printf("tds-standin: listening on 127.0.0.1:%u (login sa/secret)\n", unsigned(server.port()));
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
