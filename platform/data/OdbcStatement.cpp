#include "OdbcStatement.h"

#include "EDatabaseError.h"

#include <sqlext.h>

namespace data {

OdbcStatement::OdbcStatement(SQLHDBC connection)
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle_)))
        throw EDatabaseError(QStringLiteral("Cannot allocate an ODBC statement on the connection"));
}

OdbcStatement::~OdbcStatement()
{
    SQLFreeHandle(SQL_HANDLE_STMT, handle_);
}

SQLRETURN OdbcStatement::setQueryTimeout(int seconds)
{
    return SQLSetStmtAttrW(handle_, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(seconds)), 0);
}

SQLRETURN OdbcStatement::executeDirect(const QString& text)
{
    return SQLExecDirectW(handle_, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16())),
                          SQLINTEGER(text.size()));
}

} // namespace data
