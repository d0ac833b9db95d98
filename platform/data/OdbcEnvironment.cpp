/*
 * Owns the process's single ODBC 3 environment handle and lists the data sources and drivers the
 * driver manager knows. Construction records the object in a file-level pointer that current()
 * returns, and destruction clears it. While one environment exists, constructing a second throws,
 * and current() throws when there is none.
 */
#include "OdbcEnvironment.h"

#include "app/Exception.h"

#include <sqlext.h>

namespace data {

namespace {

OdbcEnvironment* instance = nullptr;

// The names a driver manager's listing function gives, from the first on.
template <class List>
QStringList listedNames(List list)
{
    QStringList names;
    // The buffers are fixed. A longer name or description comes back cut off, and the listing
    // still goes on, since truncation counts as success.
    SQLWCHAR name[256];
    SQLWCHAR description[512];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    // The first call asks for the first entry and every later call asks for the next. The loop
    // ends on SQL_NO_DATA or on any failure.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(list(direction, name, SQLSMALLINT(std::size(name)), &nameLength, description,
                              SQLSMALLINT(std::size(description)), &descriptionLength))) {
        names.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(name)));
        direction = SQL_FETCH_NEXT;
    }
    return names;
}

} // namespace

OdbcEnvironment::OdbcEnvironment()
{
    if (instance)
        throw app::Exception(QStringLiteral("The ODBC environment is already initialised"));
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle_)))
        throw app::Exception(QStringLiteral("Cannot allocate the ODBC environment"));
    if (!SQL_SUCCEEDED(SQLSetEnvAttr(handle_, SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
        // The handle is freed here because a constructor that throws never reaches the destructor.
        SQLFreeHandle(SQL_HANDLE_ENV, handle_);
        throw app::Exception(QStringLiteral("The ODBC driver manager does not support ODBC 3"));
    }
    instance = this;
}

OdbcEnvironment::~OdbcEnvironment()
{
    SQLFreeHandle(SQL_HANDLE_ENV, handle_);
    instance = nullptr;
}

OdbcEnvironment& OdbcEnvironment::current()
{
    if (!instance)
        throw app::Exception(QStringLiteral("The ODBC environment is not initialised"));
    return *instance;
}

QStringList OdbcEnvironment::dataSourceNames() const
{
    return listedNames([this](auto... arguments) { return SQLDataSourcesW(handle_, arguments...); });
}

QStringList OdbcEnvironment::driverNames() const
{
    return listedNames([this](auto... arguments) { return SQLDriversW(handle_, arguments...); });
}

} // namespace data
