#pragma once

#include <QString>
#include <sql.h>

namespace data {

// One ODBC statement handle on a connection, freed with the object.
class OdbcStatement {
public:
    // Throws EDatabaseError when the handle cannot be allocated.
    explicit OdbcStatement(SQLHDBC connection);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    SQLHSTMT handle() const { return handle_; }

    // Seconds; 0 waits for ever.
    SQLRETURN setQueryTimeout(int seconds);
    SQLRETURN executeDirect(const QString& text);

private:
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

} // namespace data
