#pragma once

#include "Unit1.h"
#include "app/ScriptedPrompts.h"
#include "data/OdbcEnvironment.h"
#include "settings/Registry.h"
#include "support/FreshConfigFolder.h"
#include "support/QtPrinters.h"
#include "tds/StandInServer.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>

// The main window against the SQL Server stand-in through FreeTDS, with the stand-in's address stored as
// the connection string, as "Строка подключения" would have left it. The login's database is "master".
class StandInWindow : public FreshConfigFolder {
protected:
    void SetUp() override
    {
        FreshConfigFolder::SetUp();
        server.addLogin(QStringLiteral("sa"), QStringLiteral("secret"));
        ASSERT_TRUE(server.start());
        storeConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Password=secret;Persist Security Info=True;User ID=sa;"
                                             "Initial Catalog=master;Data Source=127.0.0.1,%1")
                                  .arg(server.port()));
        ConnStr.clear();
        window = std::make_unique<TfrmQA>();
        window->show();
    }

    void TearDown() override
    {
        window.reset();
        freePostedDeletes();
        FreshConfigFolder::TearDown();
    }

    static void storeConnectionString(const QString& text)
    {
        settings::TRegistry registry;
        registry.OpenKey(QStringLiteral("\\SOFTWARE\\Ostrand\\"), true);
        registry.WriteString(QStringLiteral("A"), text);
    }

    // Opens the connection from the stored string and forgets what connecting sent.
    void connectNow()
    {
        window->Button3Click(window.get());
        ASSERT_TRUE(window->ADOConnection.Connected());
        server.clearReceivedBatches();
    }

    // Frees the objects whose deletion was posted, as the event loop would once a command ends.
    static void freePostedDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    data::OdbcEnvironment odbc;
    tds::StandInServer server;
    app::ScriptedPrompts prompts;
    std::unique_ptr<TfrmQA> window;
};
