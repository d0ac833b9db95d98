#pragma once

#include "tds/Batch.h"
#include "tds/Reply.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tds {

// A table's primary key, as sp_pkeys reports it in whichever database the call runs.
struct PrimaryKey {
    QString schema;
    QString table;
    QStringList columns; // in key order
};

// What the test scripts and what the connections record, shared by every connection thread.
class ServerState {
public:
    using Handler = std::function<std::optional<Reply>(const Batch&)>;
    using Predicate = std::function<bool(const Batch&)>;

    void addLogin(const QString& user, const QString& password);
    bool acceptsLogin(const QString& user, const QString& password) const;

    void setDefaultDatabase(const QString& name);
    QString defaultDatabase() const;
    void setDatabases(const QStringList& names);
    // The database's name as the server spells it, when it exists (names compare case-insensitively).
    std::optional<QString> existingDatabase(const QString& name) const;

    void addPrimaryKey(PrimaryKey key);
    std::vector<PrimaryKey> primaryKeys() const;

    void addRule(Predicate matches, Reply reply);
    void setHandler(Handler handler);
    std::optional<Reply> ruleReply(const Batch& batch) const;
    std::optional<Reply> handlerReply(const Batch& batch) const;

    void record(const Batch& batch);
    std::vector<Batch> received() const;
    void clearReceived();

    // Numbers a successful login.
    int registerLogin();
    int loginCount() const;

private:
    struct Rule {
        Predicate matches;
        Reply reply;
    };

    mutable std::mutex mutex_;
    QMap<QString, QString> passwords_;
    QString defaultDatabase_ = QStringLiteral("master");
    QStringList databases_;
    std::vector<PrimaryKey> primaryKeys_;
    std::vector<std::shared_ptr<const Rule>> rules_;
    Handler handler_;
    std::vector<Batch> received_;
    int logins_ = 0;
};

} // namespace tds
