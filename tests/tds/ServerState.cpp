/*
 * Holds everything that the test scripts and that connection threads read and record: logins,
 * databases, primary keys, reply rules, a fallback handler, received batches and a login counter.
 * Each method takes the one mutex, and getters return copies, so callers never hold references
 * into locked data. Rules are kept as shared pointers to const, which lets ruleReply copy the list
 * under the lock and evaluate predicates after releasing it.
 */
#include "tds/ServerState.h"

namespace tds {

void ServerState::addLogin(const QString& user, const QString& password)
{
    std::lock_guard lock(mutex_);
    // QMap::insert replaces the password of a user who is already present.
    passwords_.insert(user, password);
}

bool ServerState::acceptsLogin(const QString& user, const QString& password) const
{
    std::lock_guard lock(mutex_);
    const auto found = passwords_.constFind(user);
    return found != passwords_.cend() && *found == password;
}

void ServerState::setDefaultDatabase(const QString& name)
{
    std::lock_guard lock(mutex_);
    defaultDatabase_ = name;
}

QString ServerState::defaultDatabase() const
{
    std::lock_guard lock(mutex_);
    return defaultDatabase_;
}

void ServerState::setDatabases(const QStringList& names)
{
    std::lock_guard lock(mutex_);
    databases_ = names;
}

std::optional<QString> ServerState::existingDatabase(const QString& name) const
{
    std::lock_guard lock(mutex_);
    // With no database list set, any name is accepted and returned as given.
    if (databases_.isEmpty())
        return name;
    for (const QString& known : databases_) {
        // Returns the stored spelling. Example: with "Sales" listed, a request for "sales" yields
        // "Sales".
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return known;
    }
    return std::nullopt;
}

void ServerState::addPrimaryKey(PrimaryKey key)
{
    std::lock_guard lock(mutex_);
    primaryKeys_.push_back(std::move(key));
}

std::vector<PrimaryKey> ServerState::primaryKeys() const
{
    std::lock_guard lock(mutex_);
    return primaryKeys_;
}

void ServerState::addRule(Predicate matches, Reply reply)
{
    // The rule is built before the lock is taken, so allocation happens outside it.
    auto rule = std::make_shared<const Rule>(Rule{std::move(matches), std::move(reply)});
    std::lock_guard lock(mutex_);
    rules_.push_back(std::move(rule));
}

void ServerState::setHandler(Handler handler)
{
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

// Predicates and the handler run outside the lock: they are the test's code and may call the server.
std::optional<Reply> ServerState::ruleReply(const Batch& batch) const
{
    std::vector<std::shared_ptr<const Rule>> rules;
    {
        std::lock_guard lock(mutex_);
        rules = rules_;
    }
    // Rules are tried in the order they were added; the first match wins.
    for (const auto& rule : rules) {
        if (rule->matches(batch))
            return rule->reply;
    }
    return std::nullopt;
}

std::optional<Reply> ServerState::handlerReply(const Batch& batch) const
{
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // The handler is copied, so a setHandler call during the handler's run does not affect
        // this call.
        handler = handler_;
    }
    if (!handler)
        return std::nullopt;
    return handler(batch);
}

void ServerState::record(const Batch& batch)
{
    std::lock_guard lock(mutex_);
    received_.push_back(batch);
}

std::vector<Batch> ServerState::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

void ServerState::clearReceived()
{
    std::lock_guard lock(mutex_);
    received_.clear();
}

int ServerState::registerLogin()
{
    std::lock_guard lock(mutex_);
    // Pre-increment numbers the first login 1.
    return ++logins_;
}

int ServerState::loginCount() const
{
    std::lock_guard lock(mutex_);
    return logins_;
}

} // namespace tds
