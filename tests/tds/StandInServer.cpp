/*
 * Fronts the test server: scripting calls forward to one ServerState that is created with the
 * object, while start creates a Listener that shares that state and stop destroys it. Because the
 * state outlives the listener, logins, rules and recorded batches survive a stop and a later
 * start. The ODBC string built here points the FreeTDS driver at the loopback address and the
 * current port.
 */
#include "tds/StandInServer.h"

#include "tds/Listener.h"
#include "tds/ServerState.h"

namespace tds {

namespace {

// An ODBC attribute value in braces when it holds characters that would end it early. The FreeTDS
// driver does not undo the doubled "}" of the ODBC rules, so a value with "}" cannot be passed.
QString attributeValue(const QString& value)
{
    // Example: "a;b" becomes "{a;b}" and " x" becomes "{ x}"; "ab" stays as it is.
    if (!value.contains(u';') && !value.contains(u'{') && value.trimmed() == value)
        return value;
    return u'{' + value + u'}';
}

} // namespace

StandInServer::StandInServer() : state_(std::make_shared<ServerState>()) {}

StandInServer::~StandInServer()
{
    stop();
}

void StandInServer::addLogin(const QString& user, const QString& password)
{
    state_->addLogin(user, password);
}

void StandInServer::setDefaultDatabase(const QString& name)
{
    state_->setDefaultDatabase(name);
}

void StandInServer::setDatabases(const QStringList& names)
{
    state_->setDatabases(names);
}

void StandInServer::answer(const QString& exactText, Reply reply)
{
    const QString expected = exactText.trimmed();
    // Both sides are trimmed, so surrounding whitespace never affects the match.
    state_->addRule([expected](const Batch& batch) { return batch.text.trimmed() == expected; }, std::move(reply));
}

void StandInServer::answerMatching(const QRegularExpression& pattern, Reply reply)
{
    // The pattern can match anywhere in the text unless it is anchored.
    state_->addRule([pattern](const Batch& batch) { return pattern.match(batch.text).hasMatch(); }, std::move(reply));
}

void StandInServer::answerWhen(std::function<bool(const Batch&)> predicate, Reply reply)
{
    state_->addRule(std::move(predicate), std::move(reply));
}

void StandInServer::setHandler(Handler handler)
{
    state_->setHandler(std::move(handler));
}

void StandInServer::setPrimaryKey(const QString& table, const QStringList& columns, const QString& schema)
{
    state_->addPrimaryKey(PrimaryKey{schema, table, columns});
}

bool StandInServer::start(quint16 port)
{
    // A second start is a no-op, even when it asks for a different port.
    if (listener_)
        return true;
    auto listener = std::make_unique<Listener>(state_);
    if (!listener->listen(port))
        return false;
    // The listener is kept only when listen succeeded, so a failed start leaves the server
    // stopped.
    listener_ = std::move(listener);
    return true;
}

quint16 StandInServer::port() const
{
    // Reports 0 while the server is not started.
    return listener_ ? listener_->port() : 0;
}

void StandInServer::stop()
{
    listener_.reset();
}

std::vector<Batch> StandInServer::receivedBatches() const
{
    return state_->received();
}

QStringList StandInServer::receivedTexts() const
{
    QStringList texts;
    for (const Batch& batch : state_->received())
        texts.append(batch.text);
    return texts;
}

void StandInServer::clearReceivedBatches()
{
    state_->clearReceived();
}

int StandInServer::loginCount() const
{
    return state_->loginCount();
}

QString StandInServer::odbcConnectionString(const QString& user, const QString& password, const QString& database) const
{
    // Built from port(), so the string carries port 0 when the server has not started.
    QString text = QStringLiteral("Driver=FreeTDS;Server=127.0.0.1;Port=%1;UID=%2;PWD=%3;")
                       .arg(port())
                       .arg(attributeValue(user), attributeValue(password));
    if (!database.isEmpty())
        text += QStringLiteral("Database=%1;").arg(attributeValue(database));
    return text + QStringLiteral("TDS_Version=7.4");
}

} // namespace tds
