#include "OdbcEnvironment.h"

#include "app/Exception.h"

#include <sqlext.h>

namespace data {

namespace {

OdbcEnvironment* instance = nullptr;

} // namespace

OdbcEnvironment::OdbcEnvironment()
{
    if (instance)
        throw app::Exception(QStringLiteral("The ODBC environment is already initialised"));
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle_)))
        throw app::Exception(QStringLiteral("Cannot allocate the ODBC environment"));
    if (!SQL_SUCCEEDED(SQLSetEnvAttr(handle_, SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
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

} // namespace data
