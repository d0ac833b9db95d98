#pragma once

#include <QStringList>
#include <sql.h>

namespace data {

// The process's ODBC 3 environment. The program allocates it once, before its first window, and frees
// it at exit; every connection is allocated from it.
class OdbcEnvironment {
public:
    OdbcEnvironment();
    ~OdbcEnvironment();
    OdbcEnvironment(const OdbcEnvironment&) = delete;
    OdbcEnvironment& operator=(const OdbcEnvironment&) = delete;

    SQLHENV handle() const { return handle_; }

    // The names of the data sources the driver manager knows, the user's and the system's.
    QStringList dataSourceNames() const;
    // The names of the installed drivers.
    QStringList driverNames() const;

    // The environment in force; throws app::Exception when none has been created.
    static OdbcEnvironment& current();

private:
    SQLHENV handle_ = SQL_NULL_HENV;
};

} // namespace data
