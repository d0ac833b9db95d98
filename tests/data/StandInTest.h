#pragma once

#include "support/TestOdbcEnvironment.h"
#include "data/TADOConnection.h"
#include "data/TADOQuery.h"
#include "tds/StandInServer.h"

#include <gtest/gtest.h>

// The real FreeTDS driver against the SQL Server stand-in: login sa/secret, databases master and "Склад",
// and a connection opened from an OLE DB string as the data-link dialog writes them.
class StandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useOdbcEnvironment();
        server.addLogin(QStringLiteral("sa"), QStringLiteral("secret"));
        server.setDatabases({QStringLiteral("master"), QStringLiteral("Склад")});
        ASSERT_TRUE(server.start());
        connection.SetConnectionString(oledbString(QStringLiteral("secret")));
        query.SetConnection(&connection);
    }

    QString oledbString(const QString& password) const
    {
        return QStringLiteral("Provider=SQLOLEDB.1;Password=\"%1\";Persist Security Info=True;User ID=sa;"
                              "Initial Catalog=master;Data Source=127.0.0.1,%2")
            .arg(QString(password).replace(u'"', QStringLiteral("\"\"")))
            .arg(server.port());
    }

    tds::StandInServer server;
    data::TADOConnection connection;
    data::TADOQuery query;
};
