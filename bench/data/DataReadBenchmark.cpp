// Opens and reads through 1,000,000 rows x 10 columns from the SQL Server stand-in, through TADOQuery and
// through two plain ODBC fetch loops over the same rows with the same driver, each in a process of its
// own, in turns, round after round; prints the medians, the paired time ratios and the memory against the
// raw size of the data.
//
// The plain loops bind every column once with SQLBindCol, with the same C types the data layer uses
// (integers, doubles, bits and date-times natively, decimals as text, character data as UTF-16), and
// SQLFetch row by row:
//   - "discarding": keeps nothing;
//   - "keeping":    appends each value as the driver delivered it to a growing array per column, with the
//                   end offset of each value, as a plain program that holds a result would.
// The raw size counts each value as SQL Server sends it: int 4, bigint 8, decimal(18,2) 9, float 8,
// datetime 8, bit 1 bytes, varchar 1 and nvarchar 2 bytes a character, NULL nothing.
//
// Usage: data_bench [rows] [rounds]
//        data_bench --measure discarding|keeping|layer PORT   (one reader against a stand-in on PORT, such
//        as tds-standin, whose login sa/secret reads a million rows from "select * from big"; for profiling)
//        data_bench --measure discarding|keeping|layer PORT ROWS   (the same over "select top ROWS * from big")

#include "data/OdbcEnvironment.h"
#include "data/TADOConnection.h"
#include "data/TADOQuery.h"
#include "tds/DemoDatabase.h"
#include "tds/StandInServer.h"

#include "ProcessMeasure.h"

#include <QCoreApplication>

#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString Statement = QStringLiteral("select * from big");
const QString Discarding = QStringLiteral("discarding");
const QString Keeping = QStringLiteral("keeping");
const QString Layer = QStringLiteral("layer");

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "data_bench: %s\n", what);
    std::exit(1);
}

void check(SQLRETURN rc, const char* what)
{
    if (!SQL_SUCCEEDED(rc))
        fail(what);
}

// One plain ODBC connection for the fetch loops.
class PlainConnection {
public:
    explicit PlainConnection(const QString& odbc)
    {
        check(SQLAllocHandle(SQL_HANDLE_DBC, data::OdbcEnvironment::current().handle(), &dbc_), "allocating");
        check(SQLDriverConnectW(dbc_, nullptr, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(odbc.utf16())),
                                SQLSMALLINT(odbc.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
              "connecting");
        runIgnoringResult(QStringLiteral("SET TEXTSIZE 2147483647"));
    }
    ~PlainConnection()
    {
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    }

    SQLHSTMT execute(const QString& sql)
    {
        SQLHSTMT statement = SQL_NULL_HSTMT;
        check(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &statement), "allocating a statement");
        check(SQLExecDirectW(statement, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(sql.utf16())),
                             SQLINTEGER(sql.size())),
              "executing");
        return statement;
    }

private:
    void runIgnoringResult(const QString& sql)
    {
        SQLHSTMT statement = SQL_NULL_HSTMT;
        check(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &statement), "allocating a statement");
        SQLExecDirectW(statement, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(sql.utf16())), SQL_NTS);
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }

    SQLHDBC dbc_ = SQL_NULL_HDBC;
};

struct ColumnShape {
    SQLSMALLINT sqlType;
    SQLSMALLINT cType;
};

std::vector<ColumnShape> shapesOf(SQLHSTMT statement)
{
    SQLSMALLINT count = 0;
    check(SQLNumResultCols(statement, &count), "counting columns");
    std::vector<ColumnShape> shapes;
    for (SQLUSMALLINT i = 1; i <= count; ++i) {
        SQLSMALLINT type = 0, digits = 0, nullable = 0, nameLength = 0;
        SQLULEN size = 0;
        SQLWCHAR name[128];
        check(SQLDescribeColW(statement, i, name, 128, &nameLength, &type, &size, &digits, &nullable), "describing");
        SQLSMALLINT cType = SQL_C_WCHAR;
        switch (type) {
        case SQL_INTEGER: cType = SQL_C_SLONG; break;
        case SQL_BIGINT: cType = SQL_C_SBIGINT; break;
        case SQL_DECIMAL: case SQL_NUMERIC: cType = SQL_C_CHAR; break;
        case SQL_DOUBLE: case SQL_FLOAT: cType = SQL_C_DOUBLE; break;
        case SQL_TYPE_TIMESTAMP: cType = SQL_C_TYPE_TIMESTAMP; break;
        case SQL_BIT: cType = SQL_C_BIT; break;
        default: break;
        }
        shapes.push_back({type, cType});
    }
    return shapes;
}

std::size_t rawSize(SQLSMALLINT sqlType, SQLLEN indicator)
{
    if (indicator == SQL_NULL_DATA)
        return 0;
    switch (sqlType) {
    case SQL_INTEGER: return 4;
    case SQL_BIGINT: return 8;
    case SQL_DECIMAL: case SQL_NUMERIC: return 9;
    case SQL_DOUBLE: case SQL_FLOAT: case SQL_TYPE_TIMESTAMP: return 8;
    case SQL_BIT: return 1;
    case SQL_VARCHAR: case SQL_CHAR: return std::size_t(indicator) / 2;
    default: return std::size_t(indicator);
    }
}

// One column bound for a plain loop: the buffer the driver fills, its indicator and its value's size.
struct BoundCell {
    SQLSMALLINT sqlType;
    std::vector<char> buffer;
    SQLLEN indicator = 0;
};

std::vector<BoundCell> bindAll(SQLHSTMT statement)
{
    constexpr SQLLEN CellBytes = 2048;
    const std::vector<ColumnShape> shapes = shapesOf(statement);
    std::vector<BoundCell> cells(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        cells[i].sqlType = shapes[i].sqlType;
        cells[i].buffer.resize(CellBytes);
        check(SQLBindCol(statement, SQLUSMALLINT(i + 1), shapes[i].cType, cells[i].buffer.data(), CellBytes,
                         &cells[i].indicator),
              "binding");
    }
    return cells;
}

// The bytes a bound value occupies in its buffer: text by its length, fixed types by their C size.
std::size_t deliveredBytes(const BoundCell& cell)
{
    switch (cell.sqlType) {
    case SQL_INTEGER: return 4;
    case SQL_BIGINT: case SQL_DOUBLE: case SQL_FLOAT: return 8;
    case SQL_TYPE_TIMESTAMP: return sizeof(SQL_TIMESTAMP_STRUCT);
    case SQL_BIT: return 1;
    default: return std::size_t(cell.indicator);
    }
}

void discardingLoop(PlainConnection& connection, const QString& sql, bench::Figures& figures)
{
    const bench::Stretch stretch;
    SQLHSTMT statement = connection.execute(sql);
    const std::vector<BoundCell> cells = bindAll(statement);
    std::size_t rows = 0;
    while (SQLFetch(statement) != SQL_NO_DATA)
        ++rows;
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    stretch.finish(figures);
    figures["rows"] = double(rows);
}

void keepingLoop(PlainConnection& connection, const QString& sql, bench::Figures& figures)
{
    struct Kept {
        std::vector<char> bytes;
        std::vector<std::uint32_t> ends;
    };
    const bench::Stretch stretch;
    SQLHSTMT statement = connection.execute(sql);
    const std::vector<BoundCell> cells = bindAll(statement);
    std::vector<Kept> kept(cells.size());
    std::size_t rows = 0, raw = 0;
    while (SQLFetch(statement) != SQL_NO_DATA) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const BoundCell& cell = cells[i];
            if (cell.indicator != SQL_NULL_DATA)
                kept[i].bytes.insert(kept[i].bytes.end(), cell.buffer.data(),
                                     cell.buffer.data() + deliveredBytes(cell));
            kept[i].ends.push_back(std::uint32_t(kept[i].bytes.size()));
            raw += rawSize(cell.sqlType, cell.indicator);
        }
        ++rows;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    stretch.finish(figures);
    figures["rows"] = double(rows);
    figures["rawBytes"] = double(raw);
}

void dataLayerRead(data::TADOConnection& connection, const QString& sql, bench::Figures& figures)
{
    data::TADOQuery query;
    query.SetConnection(&connection);
    query.SetCommandTimeout(0);
    query.SetSQLText(sql);
    const bench::Stretch stretch;
    query.Open();
    std::size_t rows = 0;
    for (query.First(); !query.Eof(); query.Next())
        ++rows;
    stretch.finish(figures);
    figures["rows"] = double(rows);
}

// One measurement, in this process: `reader` running `sql` over the stand-in listening on `port`.
int measure(const QString& reader, quint16 port, const QString& sql)
{
    const QString odbc = QStringLiteral("Driver=FreeTDS;Server=127.0.0.1;Port=%1;UID=sa;PWD=secret;TDS_Version=7.4")
                             .arg(port);
    data::OdbcEnvironment environment;
    bench::Figures figures;
    if (reader == Layer) {
        data::TADOConnection connection;
        connection.SetConnectionString(
            QStringLiteral("Provider=SQLOLEDB.1;User ID=sa;Password=secret;Data Source=127.0.0.1,%1").arg(port));
        connection.Open();
        dataLayerRead(connection, sql, figures);
    } else {
        PlainConnection plain(odbc);
        if (reader == Discarding)
            discardingLoop(plain, sql, figures);
        else
            keepingLoop(plain, sql, figures);
    }
    bench::report(figures);
    return 0;
}

struct Series {
    std::vector<double> seconds, cpuSeconds, peak, held, faults;

    void add(const bench::Figures& figures)
    {
        seconds.push_back(figures.at("seconds"));
        cpuSeconds.push_back(figures.at("cpuSeconds"));
        peak.push_back(figures.at("peakBytes"));
        held.push_back(figures.at("heldBytes"));
        faults.push_back(figures.at("minorFaults"));
    }
};

void printSeries(const char* name, const Series& series, double raw)
{
    std::printf("%-11s %8.3f s  cpu %7.3f s  peak %7.1f MiB (%.2fx raw)  held %7.1f MiB (%.2fx raw)  faults %9.0f\n",
                name, bench::median(series.seconds), bench::median(series.cpuSeconds),
                bench::median(series.peak) / 1048576, bench::median(series.peak) / raw,
                bench::median(series.held) / 1048576, bench::median(series.held) / raw,
                bench::median(series.faults));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if ((arguments.size() == 4 || arguments.size() == 5) && arguments[1] == u"--measure")
        return measure(arguments[2], quint16(arguments[3].toUInt()),
                       arguments.size() == 5 ? QStringLiteral("select top %1 * from big").arg(arguments[4].toULongLong())
                                             : Statement);

    const std::uint64_t rowCount = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;

    tds::StandInServer server;
    server.addLogin(QStringLiteral("sa"), QStringLiteral("secret"));
    server.answer(Statement, tds::Reply{{tds::benchmarkResult(rowCount)}});
    if (!server.start())
        fail("the stand-in cannot listen");
    const QString port = QString::number(server.port());

    // Each round runs the three readers in turn, the first one changing from round to round, so that
    // whatever else loads the machine falls on all of them alike; ratios are taken within a round.
    const QStringList readers = {Discarding, Keeping, Layer};
    std::map<QString, Series> series;
    std::vector<double> toDiscarding, toKeeping, cpuToDiscarding, cpuToKeeping;
    double raw = 0, rows = 0;
    for (int round = 0; round < rounds; ++round) {
        std::map<QString, bench::Figures> figures;
        for (int turn = 0; turn < readers.size(); ++turn) {
            const QString& reader = readers[(round + turn) % readers.size()];
            figures[reader] = bench::runMeasuring({QStringLiteral("--measure"), reader, port});
            series[reader].add(figures[reader]);
        }
        rows = figures[Keeping].at("rows");
        raw = figures[Keeping].at("rawBytes");
        if (figures[Layer].at("rows") != rows || figures[Discarding].at("rows") != rows)
            fail("the readers read different row counts");
        const double layer = figures[Layer].at("seconds"), layerCpu = figures[Layer].at("cpuSeconds");
        toDiscarding.push_back(layer / figures[Discarding].at("seconds"));
        toKeeping.push_back(layer / figures[Keeping].at("seconds"));
        cpuToDiscarding.push_back(layerCpu / figures[Discarding].at("cpuSeconds"));
        cpuToKeeping.push_back(layerCpu / figures[Keeping].at("cpuSeconds"));
        std::printf("round %d: data layer %.3f s, discarding loop %.3f s, keeping loop %.3f s\n", round + 1, layer,
                    figures[Discarding].at("seconds"), figures[Keeping].at("seconds"));
        std::fflush(stdout);
    }

    std::printf("\n%.0f rows x 10 columns, raw data %.1f MiB; medians of %d rounds (each reader in a process of "
                "its own)\n",
                rows, raw / 1048576, rounds);
    printSeries("discarding", series[Discarding], raw);
    printSeries("keeping", series[Keeping], raw);
    printSeries("data layer", series[Layer], raw);
    std::printf("data layer / discarding loop: time %.2f, cpu %.2f (medians of the rounds' ratios)\n",
                bench::median(toDiscarding), bench::median(cpuToDiscarding));
    std::printf("data layer / keeping loop:    time %.2f, cpu %.2f\n", bench::median(toKeeping),
                bench::median(cpuToKeeping));
    return 0;
}
