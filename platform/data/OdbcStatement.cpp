/*
 * Wraps one ODBC statement handle to bind input parameters, run text directly, walk its results,
 * describe and read columns, and list a table's primary key. Failures go through check() or
 * fail(), which throw the statement's diagnostics as FailedOperation. Calls follow ODBC's order:
 * parameters are bound before executeDirect, and columns are described, bound or read with getData
 * after it. fetch then steps through rows and moreResults steps to the next result.
 */
#include "OdbcStatement.h"

#include "OdbcConnection.h"
#include "OdbcDiagnostics.h"
#include "OdbcLengths.h"

#include <sqlext.h>

#include <algorithm>

namespace data {

// Guid values are handed to the driver as SQL_C_GUID buffers, which needs both types to be the
// same size.
static_assert(sizeof(Guid) == sizeof(SQLGUID));

namespace {

SQLWCHAR* wide(const QString& text)
{
    // SQLWCHAR and QString's units are both 16 bits, so the text is passed in place. The const is
    // cast away only to satisfy the ODBC prototypes.
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

// An empty part of a catalog function's argument is passed as no value, which leaves it out of the search.
SQLWCHAR* wideOrNull(const QString& text)
{
    return text.isEmpty() ? nullptr : wide(text);
}

// Some drivers report a name's length in UTF-8 bytes rather than characters: the text ends at its NUL.
QString wideText(const SQLWCHAR* text, qsizetype length)
{
    // If a driver reports 10 for the 5-character name "Price", the zeroed buffer holds a NUL at
    // unit 6, and the name ends there.
    const SQLWCHAR* end = std::find(text, text + length, SQLWCHAR(0));
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), end - text);
}

// A text attribute of a result column; empty when the driver has none.
QString textAttribute(SQLHSTMT statement, SQLUSMALLINT number, SQLUSMALLINT attribute)
{
    SQLWCHAR text[256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(statement, number, attribute, text, sizeof text, &length, nullptr)))
        return {};
    // SQLColAttributeW takes and returns sizes in bytes, hence the division. Capping at 255 units
    // keeps the last one for the NUL.
    return wideText(text, std::min<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), 255));
}

} // namespace

OdbcStatement::OdbcStatement(OdbcConnection& connection)
{
    // Failures are read from the connection's handle because no statement handle exists yet.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.handle_, &handle_)))
        failWithDiagnostics(SQL_HANDLE_DBC, connection.handle_,
                            QStringLiteral("Cannot allocate an ODBC statement on the connection"));
}

OdbcStatement::~OdbcStatement()
{
    SQLFreeHandle(SQL_HANDLE_STMT, handle_);
}

void OdbcStatement::fail(const QString& fallback) const
{
    failWithDiagnostics(SQL_HANDLE_STMT, handle_, fallback);
}

void OdbcStatement::check(SQLRETURN rc) const
{
    if (!SQL_SUCCEEDED(rc))
        fail(QStringLiteral("The statement failed (ODBC return code %1)").arg(rc));
}

void OdbcStatement::setQueryTimeout(int seconds)
{
    checkAttributeSet(
        SQLSetStmtAttrW(handle_, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(seconds)), 0),
        SQL_HANDLE_STMT, handle_, QStringLiteral("The query time-out could not be set"));
}

void OdbcStatement::bindParameter(int number, OdbcParameter& parameter)
{
    const auto n = SQLUSMALLINT(number);
    SQLRETURN rc = SQL_ERROR;
    // The pointer refers into the variant itself, so until execution the parameter must not move
    // or hold another alternative.
    if (auto* integer = std::get_if<qint64>(&parameter.value)) {
        rc = SQLBindParameter(handle_, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, integer, 0, nullptr);
    } else if (auto* real = std::get_if<double>(&parameter.value)) {
        rc = SQLBindParameter(handle_, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, real, 0, nullptr);
    } else if (auto* guid = std::get_if<Guid>(&parameter.value)) {
        rc = SQLBindParameter(handle_, n, SQL_PARAM_INPUT, SQL_C_GUID, SQL_GUID, 0, 0, guid, 0, nullptr);
    } else if (auto* text = std::get_if<QString>(&parameter.value)) {
        // The byte length counts two per UTF-16 unit. The declared column size is at least 1, so
        // an empty text still declares a valid size while its length of 0 marks it empty.
        parameter.length = SQLLEN(text->size() * qsizetype(sizeof(SQLWCHAR)));
        rc = SQLBindParameter(handle_, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                              SQLULEN(std::max<qsizetype>(text->size(), 1)), 0, wide(*text), parameter.length,
                              &parameter.length);
    } else {
        auto& bytes = std::get<QByteArray>(parameter.value);
        parameter.length = SQLLEN(bytes.size());
        rc = SQLBindParameter(handle_, n, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_VARBINARY,
                              SQLULEN(std::max<qsizetype>(bytes.size(), 1)), 0, bytes.data(), parameter.length,
                              &parameter.length);
    }
    if (!SQL_SUCCEEDED(rc))
        fail(QStringLiteral("A value could not be passed to the driver"));
}

bool OdbcStatement::executeDirect(const QString& text)
{
    // A text longer than a SQLINTEGER can count throws FailedOperation here instead of reaching
    // the driver.
    const SQLRETURN rc =
        SQLExecDirectW(handle_, wide(text), odbcTextLength<SQLINTEGER>(text.size(), QStringLiteral("The statement")));
    // SQL_NO_DATA fails SQL_SUCCEEDED, so it has to be caught before check(), which would throw on
    // it.
    if (rc == SQL_NO_DATA)
        return false;
    check(rc);
    return true;
}

bool OdbcStatement::moreResults()
{
    const SQLRETURN rc = SQLMoreResults(handle_);
    if (rc == SQL_NO_DATA)
        return false;
    check(rc);
    return true;
}

int OdbcStatement::resultColumnCount()
{
    SQLSMALLINT columns = 0;
    check(SQLNumResultCols(handle_, &columns));
    return columns;
}

qint64 OdbcStatement::rowCount()
{
    SQLLEN count = -1;
    if (!SQL_SUCCEEDED(SQLRowCount(handle_, &count)))
        return -1;
    return count;
}

ColumnDescription OdbcStatement::describeColumn(int number)
{
    const auto n = SQLUSMALLINT(number);
    std::vector<SQLWCHAR> name(256);
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    const auto describe = [&] {
        check(SQLDescribeColW(handle_, n, name.data(), odbcBufferRoom<SQLSMALLINT>(name.size()), &nameLength, &type,
                              &size, &digits, &nullable));
    };
    describe();
    // A length that reaches 256 means the name was cut off. The buffer then grows to the reported
    // length plus a NUL and the column is described again; a 300-character name gets 301 units.
    if (nameLength >= SQLSMALLINT(name.size())) {
        name.resize(std::size_t(nameLength) + 1);
        describe();
    }
    const qsizetype nameUnits = std::min<qsizetype>(nameLength, qsizetype(name.size()));
    ColumnDescription column{wideText(name.data(), nameUnits), type, qint64(size), digits, {}};
    // Only decimal and numeric columns get a type name, read as textAttribute reads: bytes in,
    // bytes out, at most 63 units.
    if (type == SQL_DECIMAL || type == SQL_NUMERIC) {
        SQLWCHAR typeName[64] = {};
        SQLSMALLINT length = 0;
        if (SQL_SUCCEEDED(
                SQLColAttributeW(handle_, n, SQL_DESC_TYPE_NAME, typeName, sizeof typeName, &length, nullptr)))
            column.typeName = wideText(typeName, std::min<qsizetype>(length / 2, 63));
    }
    column.base = {textAttribute(handle_, n, SQL_DESC_CATALOG_NAME), textAttribute(handle_, n, SQL_DESC_SCHEMA_NAME),
                   textAttribute(handle_, n, SQL_DESC_BASE_TABLE_NAME),
                   textAttribute(handle_, n, SQL_DESC_BASE_COLUMN_NAME)};
    return column;
}

void OdbcStatement::bindColumn(int number, SQLSMALLINT cType, void* buffer, SQLLEN bytes, SQLLEN* indicator)
{
    check(SQLBindCol(handle_, SQLUSMALLINT(number), cType, buffer, bytes, indicator));
}

void OdbcStatement::unbindColumns()
{
    // The return code is not checked, so unbinding never throws.
    SQLFreeStmt(handle_, SQL_UNBIND);
}

bool OdbcStatement::fetch()
{
    const SQLRETURN rc = SQLFetch(handle_);
    if (rc == SQL_NO_DATA)
        return false;
    check(rc);
    return true;
}

bool OdbcStatement::getData(int number, SQLSMALLINT cType, void* buffer, SQLLEN bytes, SQLLEN* indicator)
{
    const SQLRETURN rc = SQLGetData(handle_, SQLUSMALLINT(number), cType, buffer, bytes, indicator);
    if (rc == SQL_NO_DATA)
        return false;
    check(rc);
    return true;
}

QStringList OdbcStatement::primaryKeyColumns(const QString& catalog, const QString& schema, const QString& table)
{
    // SQL_NTS lets the driver find each text's end at its NUL, which utf16() always provides.
    if (!SQL_SUCCEEDED(SQLPrimaryKeysW(handle_, wideOrNull(catalog), SQL_NTS, wideOrNull(schema), SQL_NTS,
                                       wideOrNull(table), SQL_NTS)))
        fail(QStringLiteral("The primary key of %1 could not be read").arg(table));
    std::vector<std::pair<int, QString>> columns;
    // SQL_NO_DATA or any other failure of SQLFetch ends the list without throwing.
    for (SQLRETURN rc = SQLFetch(handle_); SQL_SUCCEEDED(rc); rc = SQLFetch(handle_)) {
        SQLWCHAR name[256] = {};
        SQLLEN length = 0;
        SQLINTEGER sequence = 0;
        SQLLEN sequenceIndicator = 0;
        // Result columns 4 and 5 of SQLPrimaryKeys are COLUMN_NAME and KEY_SEQ.
        SQLGetData(handle_, 4, SQL_C_WCHAR, name, sizeof name, &length);
        SQLGetData(handle_, 5, SQL_C_SLONG, &sequence, 0, &sequenceIndicator);
        columns.emplace_back(sequence, QString::fromUtf16(reinterpret_cast<const char16_t*>(name)));
    }
    // Sorting by KEY_SEQ gives key order whatever order the rows came in. Being stable, the sort
    // keeps equal numbers in fetched order.
    std::stable_sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& column : columns)
        names.append(column.second);
    return names;
}

} // namespace data
