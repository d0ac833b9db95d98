#pragma once

#include "tds/StandInServer.h"
#include "tds/test/OdbcClient.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace tds::test {

using namespace Qt::Literals::StringLiterals;

inline const QString demoDatabase = u"Склад"_s;

// A started stand-in with the login sa/secret and the databases master and "Склад",
// and one connection to it that tests may open with connect().
class StandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addLogin(u"sa"_s, u"secret"_s);
        server.setDatabases({u"master"_s, demoDatabase});
        ASSERT_TRUE(server.start());
    }

    // Connects `connection` to the demo database and fails the test when that does not work.
    void connect(OdbcConnection& connection, const QString& database = demoDatabase)
    {
        const SQLRETURN rc = connection.connect(server.odbcConnectionString(u"sa"_s, u"secret"_s, database));
        ASSERT_TRUE(SQL_SUCCEEDED(rc)) << firstDiagnostic(connection.diagnostics()).toStdString();
    }

    static QString firstDiagnostic(const std::vector<Diagnostic>& records)
    {
        if (records.empty())
            return u"(no diagnostic)"_s;
        return records.front().state + u' ' + QString::number(records.front().native) + u' ' + records.front().text;
    }

    StandInServer server;
};

} // namespace tds::test
