/*
 * Thin ODBC 3 wrappers the tests use to reach the server through the driver. OdbcConnection owns
 * an environment handle and a connection handle, allocated in the constructor and freed in reverse
 * order. OdbcStatement allocates a statement handle on a connection, so the connection must
 * outlive every statement made from it. Text goes to the W functions as UTF-16 taken straight from
 * QString. Long values are read back in repeated SQLGetData pieces. Failures come back as
 * SQLRETURN codes or "<error>" strings, not exceptions.
 */
#include "tds/test/OdbcClient.h"

namespace tds::test {

namespace {

// Caps the SQLGetData rounds for one value, so a driver that never finishes a value cannot keep
// the loop running forever.
constexpr int largestPieceCount = 1'000'000;

// The pointer is valid only while the QString lives; callers pass it straight into one ODBC call.
const SQLWCHAR* wide(const QString& text)
{
    static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));
    return reinterpret_cast<const SQLWCHAR*>(text.utf16());
}

std::vector<Diagnostic> readDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::vector<Diagnostic> records;
    // Diagnostic records are numbered from 1. Reading stops at the first call that fails, normally
    // SQL_NO_DATA after the last record, and takes at most 19 records.
    for (SQLSMALLINT record = 1; record < 20; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[2048] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, message, 2048, &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        // The state is five characters. The reported length may exceed the buffer, so it is capped
        // at 2047 characters, leaving room for the terminator.
        records.push_back({fromWide(state, 5), native, fromWide(message, std::size_t(std::min<SQLSMALLINT>(length, 2047)))});
    }
    return records;
}

} // namespace

QString fromWide(const SQLWCHAR* text, std::size_t length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), qsizetype(length));
}

OdbcConnection::OdbcConnection()
{
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_);
    // ODBC requires the version attribute on the environment before a connection handle can be
    // allocated from it.
    SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection_);
}

OdbcConnection::~OdbcConnection()
{
    // Only a connected handle is disconnected; SQLFreeHandle fails on a connection that is still
    // open.
    if (connected_)
        SQLDisconnect(connection_);
    SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

SQLRETURN OdbcConnection::connect(const QString& connectionString)
{
    SQLWCHAR completed[1024];
    SQLSMALLINT length = 0;
    // NOPROMPT fails rather than asking for missing details. The completed connection string is
    // discarded.
    const SQLRETURN rc = SQLDriverConnectW(connection_, nullptr, const_cast<SQLWCHAR*>(wide(connectionString)),
                                           SQLSMALLINT(connectionString.size()), completed, 1024, &length,
                                           SQL_DRIVER_NOPROMPT);
    // Follows the last attempt, so the destructor disconnects only a live connection.
    connected_ = SQL_SUCCEEDED(rc);
    return rc;
}

std::vector<Diagnostic> OdbcConnection::diagnostics() const
{
    return readDiagnostics(SQL_HANDLE_DBC, connection_);
}

QString OdbcConnection::currentCatalog() const
{
    SQLWCHAR name[256] = {};
    SQLINTEGER bytes = 0;
    // The buffer length is given in bytes, and the returned byte count is halved to characters.
    if (!SQL_SUCCEEDED(SQLGetConnectAttrW(connection_, SQL_ATTR_CURRENT_CATALOG, name, sizeof name, &bytes)))
        return QStringLiteral("<error>");
    return fromWide(name, std::size_t(bytes) / sizeof(SQLWCHAR));
}

SQLRETURN OdbcConnection::setAutocommit(bool on)
{
    return SQLSetConnectAttrW(connection_, SQL_ATTR_AUTOCOMMIT,
                              reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
}

SQLRETURN OdbcConnection::endTransaction(SQLSMALLINT completion)
{
    return SQLEndTran(SQL_HANDLE_DBC, connection_, completion);
}

OdbcStatement::OdbcStatement(OdbcConnection& connection)
{
    SQLAllocHandle(SQL_HANDLE_STMT, connection.handle(), &statement_);
}

OdbcStatement::~OdbcStatement()
{
    SQLFreeHandle(SQL_HANDLE_STMT, statement_);
}

SQLRETURN OdbcStatement::execute(const QString& sql)
{
    return SQLExecDirectW(statement_, const_cast<SQLWCHAR*>(wide(sql)), SQLINTEGER(sql.size()));
}

SQLRETURN OdbcStatement::bind(SQLUSMALLINT number, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size,
                              SQLPOINTER value, SQLLEN bufferLength, SQLLEN* indicator)
{
    // Input parameters only, with no decimal digits. value and indicator are read at execution, so
    // they must stay valid until execute returns.
    return SQLBindParameter(statement_, number, SQL_PARAM_INPUT, cType, sqlType, size, 0, value, bufferLength, indicator);
}

SQLRETURN OdbcStatement::primaryKeys(const QString& catalog, const QString& schema, const QString& table)
{
    // Empty parts are passed as null pointers, meaning not given. SQL_NTS relies on utf16() ending
    // in a terminator.
    const auto part = [](const QString& text) { return text.isEmpty() ? nullptr : const_cast<SQLWCHAR*>(wide(text)); };
    return SQLPrimaryKeysW(statement_, part(catalog), SQL_NTS, part(schema), SQL_NTS, part(table), SQL_NTS);
}

SQLRETURN OdbcStatement::setQueryTimeout(SQLULEN seconds)
{
    // Integer attributes travel by value in the pointer argument.
    return SQLSetStmtAttr(statement_, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(seconds), 0);
}

SQLSMALLINT OdbcStatement::columnCount()
{
    // Stays -1 if SQLNumResultCols fails.
    SQLSMALLINT count = -1;
    SQLNumResultCols(statement_, &count);
    return count;
}

ColumnDescription OdbcStatement::describe(SQLUSMALLINT column)
{
    SQLWCHAR name[256] = {};
    SQLSMALLINT nameLength = 0, nullable = 0;
    ColumnDescription description;
    SQLDescribeColW(statement_, column, name, 256, &nameLength, &description.type, &description.size,
                    &description.digits, &nullable);
    description.name = fromWide(name, std::size_t(nameLength));
    return description;
}

QString OdbcStatement::columnText(SQLUSMALLINT column, SQLUSMALLINT attribute)
{
    SQLWCHAR text[256] = {};
    SQLSMALLINT bytes = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(statement_, column, attribute, text, sizeof text, &bytes, nullptr)))
        return QStringLiteral("<error>");
    // SQLColAttributeW counts bytes, so the count is halved to characters and capped at the 255
    // that fit before the terminator.
    return fromWide(text, std::size_t(std::min<SQLSMALLINT>(bytes / SQLSMALLINT(sizeof(SQLWCHAR)), 255)));
}

SQLRETURN OdbcStatement::fetch()
{
    return SQLFetch(statement_);
}

std::optional<QString> OdbcStatement::text(SQLUSMALLINT column)
{
    // Each 64-character piece holds 63 characters plus the terminator SQLGetData writes. For a
    // 100-character value, the first call gives indicator 200 and 63 characters; the second
    // returns SQL_SUCCESS with indicator 74 and 37 characters.
    constexpr SQLLEN pieceChars = 64;
    SQLWCHAR piece[pieceChars];
    QString whole;
    for (int round = 0; round < largestPieceCount; ++round) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(statement_, column, SQL_C_WCHAR, piece, sizeof piece, &indicator);
        // SQL_NO_DATA means the value was already read in full; what was gathered is returned.
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return QStringLiteral("<error>");
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        const SQLLEN room = pieceChars - 1;
        // With SQL_NO_TOTAL the remaining length is unknown, so a full piece is assumed.
        const SQLLEN chars = indicator == SQL_NO_TOTAL ? room : std::min<SQLLEN>(indicator / SQLLEN(sizeof(SQLWCHAR)), room);
        whole += fromWide(piece, std::size_t(chars));
        if (rc == SQL_SUCCESS)
            break;
    }
    return whole;
}

std::optional<QByteArray> OdbcStatement::bytes(SQLUSMALLINT column)
{
    // SQL_C_BINARY writes no terminator, so all 100 bytes of a piece are data. A 250-byte value
    // arrives as 100, 100 and 50 bytes.
    constexpr SQLLEN pieceBytes = 100;
    char piece[pieceBytes];
    QByteArray whole;
    for (int round = 0; round < largestPieceCount; ++round) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(statement_, column, SQL_C_BINARY, piece, pieceBytes, &indicator);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return QByteArray("<error>");
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        const SQLLEN got = indicator == SQL_NO_TOTAL ? pieceBytes : std::min(indicator, pieceBytes);
        whole.append(piece, got);
        if (rc == SQL_SUCCESS)
            break;
    }
    return whole;
}

std::vector<TextRow> OdbcStatement::fetchAllText(std::size_t maxRows)
{
    std::vector<TextRow> rows;
    const SQLSMALLINT columns = columnCount();
    // Stops at the first fetch that does not succeed, whether at the end of the data or on an
    // error, without telling the two apart.
    while (rows.size() < maxRows && SQL_SUCCEEDED(fetch())) {
        TextRow row;
        for (SQLSMALLINT column = 1; column <= columns; ++column)
            row.push_back(text(SQLUSMALLINT(column)));
        rows.push_back(row);
    }
    return rows;
}

SQLRETURN OdbcStatement::moreResults()
{
    return SQLMoreResults(statement_);
}

SQLRETURN OdbcStatement::closeCursor()
{
    // SQL_CLOSE discards pending results but keeps the handle usable for another execute.
    return SQLFreeStmt(statement_, SQL_CLOSE);
}

SQLLEN OdbcStatement::rowCount()
{
    // Stays -2 if SQLRowCount fails, apart from the -1 a driver reports for an unknown count.
    SQLLEN count = -2;
    SQLRowCount(statement_, &count);
    return count;
}

std::vector<Diagnostic> OdbcStatement::diagnostics() const
{
    return readDiagnostics(SQL_HANDLE_STMT, statement_);
}

} // namespace tds::test
