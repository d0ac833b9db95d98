#pragma once

#include "Unit1.h"
#include "app/ScriptedPrompts.h"
#include "data/OdbcEnvironment.h"
#include "settings/Registry.h"
#include "support/FreshConfigFolder.h"
#include "support/QtPrinters.h"
#include "tds/StandInServer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <memory>

// The main window, shown, against the SQL Server stand-in through FreeTDS, with the stand-in's address
// stored as the connection string, as "Строка подключения" would have left it (through the SQL Server
// provider, which lifts the text size limit). The login's database is "master".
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

    // What "Запрос" does with the given editor text.
    void press(const QString& editorText)
    {
        window->reQuery->setPlainText(editorText);
        window->bQuery->click();
    }

    // Scripts the statement's answer and runs it.
    void run(const QString& statement, tds::ResultSet result)
    {
        server.answer(statement, tds::Reply{std::move(result)});
        press(statement);
    }

    // A right click inside the control, as the mouse gives it.
    static void rightClick(QAbstractScrollArea* control)
    {
        QWidget* viewport = control->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(viewport, &event);
    }

    // A double click on a grid cell, as the user gives it: it focuses the cell first.
    void doubleClickCell(int row, int column)
    {
        grid::TDataGrid* grid = window->DataGridRes;
        const QModelIndex cell = grid->model()->index(row, column);
        grid->scrollTo(cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }

    data::OdbcEnvironment odbc;
    tds::StandInServer server;
    app::ScriptedPrompts prompts;
    std::unique_ptr<TfrmQA> window;
};
