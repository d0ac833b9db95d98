/*
 * Owns one ODBC connection handle allocated from the shared environment. It opens without
 * prompting and reads driver information and attributes. It also runs manual transactions:
 * setAutoCommit(false), then commit or rollbackAndAutoCommit. Failures throw through
 * failWithDiagnostics with the handle's diagnostics. The destructor disconnects only after a
 * successful connect, and every path frees the handle.
 */
#include "OdbcConnection.h"

#include "OdbcDiagnostics.h"
#include "OdbcEnvironment.h"
#include "OdbcLengths.h"

#include <sqlext.h>

namespace data {

namespace {

SQLWCHAR* wide(const QString& text)
{
    // The ODBC signatures take non-const pointers, hence the const_cast.
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

} // namespace

OdbcConnection::OdbcConnection()
{
    const SQLHENV environment = OdbcEnvironment::current().handle();
    // No connection handle exists yet, so the environment's diagnostics explain the failure.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment, &handle_)))
        failWithDiagnostics(SQL_HANDLE_ENV, environment, QStringLiteral("Cannot allocate an ODBC connection"));
}

OdbcConnection::~OdbcConnection()
{
    if (connected_)
        SQLDisconnect(handle_);
    SQLFreeHandle(SQL_HANDLE_DBC, handle_);
}

void OdbcConnection::setLoginTimeout(int seconds)
{
    checkAttributeSet(
        SQLSetConnectAttrW(handle_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(seconds)), 0),
        SQL_HANDLE_DBC, handle_, QStringLiteral("The login time-out could not be set"));
}

void OdbcConnection::connect(const QString& driverConnectString)
{
    const auto length =
        odbcTextLength<SQLSMALLINT>(driverConnectString.size(), QStringLiteral("The connection string"));
    const SQLRETURN rc = SQLDriverConnectW(handle_, nullptr, wide(driverConnectString), length, nullptr, 0, nullptr,
                                           SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc))
        failWithDiagnostics(SQL_HANDLE_DBC, handle_, QStringLiteral("The connection could not be opened"));
    // Set only on success, so the destructor never disconnects a handle that did not connect.
    connected_ = true;
}

QString OdbcConnection::currentCatalog()
{
    SQLWCHAR name[512] = {};
    SQLINTEGER length = 0;
    // The buffer length is given in bytes, 1024 for 512 units. The zeroed buffer leaves the text
    // terminated for fromUtf16.
    if (!SQL_SUCCEEDED(SQLGetConnectAttrW(handle_, SQL_ATTR_CURRENT_CATALOG, name, sizeof name, &length)))
        failWithDiagnostics(SQL_HANDLE_DBC, handle_, QStringLiteral("The current database could not be read"));
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name));
}

QString OdbcConnection::dbmsName()
{
    return infoText(SQL_DBMS_NAME);
}

QString OdbcConnection::identifierQuoteCharacter()
{
    // Blanks are trimmed, so a driver that reports a space gives an empty quote string.
    return infoText(SQL_IDENTIFIER_QUOTE_CHAR).trimmed();
}

std::optional<bool> OdbcConnection::linkDead() noexcept
{
    SQLUINTEGER dead = SQL_CD_FALSE;
    // nullopt means the driver could not answer, which is distinct from a link reported alive.
    if (!SQL_SUCCEEDED(SQLGetConnectAttrW(handle_, SQL_ATTR_CONNECTION_DEAD, &dead, SQL_IS_UINTEGER, nullptr)))
        return std::nullopt;
    return dead == SQL_CD_TRUE;
}

QString OdbcConnection::infoText(SQLUSMALLINT infoType)
{
    SQLWCHAR text[256] = {};
    SQLSMALLINT length = 0;
    // A failed query yields an empty string rather than an exception.
    if (!SQL_SUCCEEDED(SQLGetInfoW(handle_, infoType, text, sizeof text, &length)))
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text));
}

void OdbcConnection::setAutoCommit(bool on)
{
    const SQLULEN value = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    if (!SQL_SUCCEEDED(SQLSetConnectAttrW(handle_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(value),
                                          SQL_IS_UINTEGER)))
        failWithDiagnostics(SQL_HANDLE_DBC, handle_, QStringLiteral("The driver cannot run a transaction"));
}

void OdbcConnection::commit()
{
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, handle_, SQL_COMMIT)))
        failWithDiagnostics(SQL_HANDLE_DBC, handle_, QStringLiteral("The transaction could not be committed"));
}

void OdbcConnection::rollbackAndAutoCommit() noexcept
{
    // Results are ignored, so this can run on failure paths without throwing; autocommit is
    // restored even when the rollback fails.
    SQLEndTran(SQL_HANDLE_DBC, handle_, SQL_ROLLBACK);
    SQLSetConnectAttrW(handle_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_AUTOCOMMIT_ON)),
                       SQL_IS_UINTEGER);
}

} // namespace data
