#pragma once

#include "tds/Batch.h"
#include "tds/Reply.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A SQL Server stand-in: a TDS 7.4 endpoint on 127.0.0.1 that answers SQL batches from a script.
// It runs on its own threads (one accepting, one per connection), so a test may call ODBC synchronously.
//
//   tds::StandInServer server;
//   server.addLogin(u"sa"_s, u"secret"_s);
//   server.setDatabases({u"master"_s, u"Склад"_s});
//   server.answer(u"select 1 as one"_s, tds::Reply{tds::ResultSet{{{u"one"_s, tds::ColumnType::Int}}, {{qint64(1)}}}});
//   server.answerMatching(QRegularExpression(u"^update "_s), tds::Reply{tds::RowCount{2}});
//   ASSERT_TRUE(server.start());
//   connect with server.odbcConnectionString(u"sa"_s, u"secret"_s, u"Склад"_s) ...
//   EXPECT_EQ(server.receivedTexts(), QStringList{u"select 1 as one\r\n"_s});
//
// How a batch is answered, first match wins:
//   1. rules from answer() and answerMatching(), in the order they were added;
//   2. built in: "use <db>" switches the current database (ENVCHANGE; error 911 for a database not in
//      setDatabases()), and a batch of nothing but SET statements ends with DONE without a count
//      ("set textsize N" is honoured: text, ntext, image and the (max) values are cut to N bytes; the
//      default is 4096, as on a server whose client never sets it; "set no_browsetable on" turns browse
//      mode on, see below);
//   3. the handler from setHandler(), when it returns a reply;
//   4. otherwise error 50000 "No reply is scripted for this batch".
// Every batch is recorded first, with its exact text.
//
// Remote procedure calls (RPC messages) are answered the same way, with the reply's items ended by
// DONEINPROC and followed by RETURNSTATUS 0 and DONEPROC. A call is recorded with its procedure and
// parameters; sp_executesql, which FreeTDS sends for a statement with bound parameters, is recorded with its
// statement as the text, so answer() scripts it like a batch. Built in (step 2): sp_pkeys lists the key
// columns given to setPrimaryKey(). Transaction requests (FreeTDS's autocommit off, commit and rollback) are
// always answered and recorded as "BEGIN TRANSACTION", "COMMIT TRANSACTION" or "ROLLBACK TRANSACTION".
//
// Browse mode: while a connection has NO_BROWSETABLE on, a result whose columns have a source
// (Column::source) is followed by TABNAME and COLINFO, and its hidden columns are sent too; otherwise
// hidden columns are left out. So a table's rows are scripted as a result whose columns name their
// table, with the table's key given to setPrimaryKey():
//   tds::Column id{u"id"_s, tds::ColumnType::Int};
//   id.source = tds::ColumnSource{{u"dbo"_s, u"people"_s}, {}, true};
//   server.setPrimaryKey(u"people"_s, {u"id"_s});
namespace tds {

class ServerState;
class Listener;

class StandInServer {
public:
    using Handler = std::function<std::optional<Reply>(const Batch&)>;

    StandInServer();
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    void addLogin(const QString& user, const QString& password);
    // The database of a login that names none; "master" unless set.
    void setDefaultDatabase(const QString& name);
    // The databases that exist; empty (the default) accepts any name.
    void setDatabases(const QStringList& names);

    // The batch text, with leading and trailing white space cut, equals exactText with the same cut.
    void answer(const QString& exactText, Reply reply);
    void answerMatching(const QRegularExpression& pattern, Reply reply);
    void answerWhen(std::function<bool(const Batch&)> predicate, Reply reply);
    void setHandler(Handler handler);
    // The key sp_pkeys reports for the table, in whichever database it is asked.
    void setPrimaryKey(const QString& table, const QStringList& columns, const QString& schema = QStringLiteral("dbo"));

    // Listens on 127.0.0.1 at the given port, 0 for an ephemeral one. False when it cannot listen.
    bool start(quint16 port = 0);
    quint16 port() const;
    // Closes the listener and every connection, and waits for their threads.
    void stop();

    std::vector<Batch> receivedBatches() const;
    QStringList receivedTexts() const;
    void clearReceivedBatches();
    // Successful logins so far.
    int loginCount() const;

    // For the FreeTDS driver; values with ';' or '{' are braced, and a value holding '}' cannot be given.
    QString odbcConnectionString(const QString& user, const QString& password, const QString& database = {}) const;

private:
    std::shared_ptr<ServerState> state_;
    std::unique_ptr<Listener> listener_;
};

} // namespace tds
