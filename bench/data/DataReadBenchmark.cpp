// Opens and reads through 1,000,000 rows x 10 columns from the SQL Server stand-in, through TADOQuery and
// through plain ODBC fetch loops over the same rows with the same driver, and prints the time ratios and
// the bytes the dataset holds per row against the raw size of the data.
//
// The plain loops read every cell with the same C types the data layer uses (integers, doubles, bits and
// date-times natively, decimals as text, character data as UTF-16) and keep nothing:
//   - "get data": SQLFetch, then SQLGetData for each column;
//   - "bound":    each column bound once with SQLBindCol, then SQLFetch per row.
// The raw size counts each value as SQL Server sends it: int 4, bigint 8, decimal(18,2) 9, float 8,
// datetime 8, bit 1 bytes, varchar 1 and nvarchar 2 bytes a character, NULL nothing.
//
// Usage: data_bench [rows] [rounds]

#include "data/OdbcEnvironment.h"
#include "data/TADOConnection.h"
#include "data/TADOQuery.h"
#include "tds/DemoDatabase.h"
#include "tds/StandInServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <malloc.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString Statement = QStringLiteral("select * from big");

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

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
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

struct LoopResult {
    double seconds;
    std::size_t rows;
    std::size_t rawBytes;
};

LoopResult getDataLoop(PlainConnection& connection)
{
    QElapsedTimer timer;
    timer.start();
    SQLHSTMT statement = connection.execute(Statement);
    const std::vector<ColumnShape> shapes = shapesOf(statement);
    std::vector<char> buffer(16384);
    std::size_t rows = 0, raw = 0;
    while (SQLFetch(statement) != SQL_NO_DATA) {
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            SQLLEN indicator = 0;
            check(SQLGetData(statement, SQLUSMALLINT(i + 1), shapes[i].cType, buffer.data(), SQLLEN(buffer.size()),
                             &indicator),
                  "getting data");
            raw += rawSize(shapes[i].sqlType, indicator);
        }
        ++rows;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return {timer.nsecsElapsed() / 1e9, rows, raw};
}

LoopResult boundLoop(PlainConnection& connection)
{
    QElapsedTimer timer;
    timer.start();
    SQLHSTMT statement = connection.execute(Statement);
    const std::vector<ColumnShape> shapes = shapesOf(statement);
    constexpr SQLLEN CellBytes = 2048;
    std::vector<char> buffers(shapes.size() * CellBytes);
    std::vector<SQLLEN> indicators(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i)
        check(SQLBindCol(statement, SQLUSMALLINT(i + 1), shapes[i].cType, buffers.data() + i * CellBytes, CellBytes,
                         &indicators[i]),
              "binding");
    std::size_t rows = 0;
    while (SQLFetch(statement) != SQL_NO_DATA)
        ++rows;
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return {timer.nsecsElapsed() / 1e9, rows, 0};
}

struct DatasetResult {
    double seconds;
    std::size_t rows;
    std::size_t heldBytes;
};

DatasetResult datasetRead(data::TADOConnection& connection)
{
    data::TADOQuery query;
    query.SetConnection(&connection);
    query.SetCommandTimeout(0);
    query.SetSQLText(Statement);
    const std::size_t before = heapInUse();
    QElapsedTimer timer;
    timer.start();
    query.Open();
    std::size_t rows = 0;
    for (query.First(); !query.Eof(); query.Next())
        ++rows;
    const double seconds = timer.nsecsElapsed() / 1e9;
    return {seconds, rows, heapInUse() - before};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const std::uint64_t rowCount = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;

    tds::StandInServer server;
    server.addLogin(QStringLiteral("bench"), QStringLiteral("bench"));
    server.answer(Statement, tds::Reply{{tds::benchmarkResult(rowCount)}});
    if (!server.start())
        fail("the stand-in cannot listen");

    data::OdbcEnvironment environment;
    data::TADOConnection connection;
    connection.SetConnectionString(
        QStringLiteral("Provider=SQLOLEDB.1;User ID=bench;Password=bench;Data Source=127.0.0.1,%1").arg(server.port()));
    connection.Open();
    PlainConnection plain(server.odbcConnectionString(QStringLiteral("bench"), QStringLiteral("bench")));

    double bestDataset = 1e100, bestGetData = 1e100, bestBound = 1e100;
    std::size_t held = 0, raw = 0, rows = 0;
    for (int round = 0; round < rounds; ++round) {
        const LoopResult getData = getDataLoop(plain);
        const LoopResult bound = boundLoop(plain);
        const DatasetResult dataset = datasetRead(connection);
        if (dataset.rows != getData.rows || bound.rows != getData.rows)
            fail("the loops read different row counts");
        std::printf("round %d: dataset %.3f s, get-data loop %.3f s, bound loop %.3f s, dataset held %.1f MB\n",
                    round + 1, dataset.seconds, getData.seconds, bound.seconds, dataset.heldBytes / 1e6);
        bestDataset = std::min(bestDataset, dataset.seconds);
        bestGetData = std::min(bestGetData, getData.seconds);
        bestBound = std::min(bestBound, bound.seconds);
        held = dataset.heldBytes;
        raw = getData.rawBytes;
        rows = getData.rows;
    }
    std::printf("\n%zu rows x 10 columns, best of %d rounds\n", rows, rounds);
    std::printf("time: dataset %.3f s; vs get-data loop %.3f s: ratio %.2f; vs bound loop %.3f s: ratio %.2f\n",
                bestDataset, bestGetData, bestDataset / bestGetData, bestBound, bestDataset / bestBound);
    std::printf("memory: %.1f bytes held per row, raw data %.1f bytes per row: ratio %.2f\n", double(held) / rows,
                double(raw) / rows, double(held) / raw);
    return 0;
}
