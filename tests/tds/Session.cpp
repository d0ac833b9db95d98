/*
 * Serves one client connection on its own thread. run() logs in and then serves requests until a
 * read fails, after which it closes the socket and sets finished_. Login accepts an optional
 * PRELOGIN, then LOGIN7; it checks the password and database, sends the environment changes and
 * the login acknowledgement, and only then switches the packet size. For batches and procedure
 * calls, test rules are tried first, then built-in handling (USE and SET batches, catalog
 * procedures), then the test handler, and otherwise error 50000. Database, text size, browse mode
 * and the open transaction persist across requests.
 */
#include "tds/Session.h"

#include "tds/CatalogProcedures.h"
#include "tds/Login7.h"
#include "tds/MessageWriter.h"
#include "tds/Prelogin.h"
#include "tds/ProcedureCall.h"
#include "tds/ReplyWriter.h"
#include "tds/ServerState.h"
#include "tds/SqlBatch.h"
#include "tds/Tokens.h"
#include "tds/TransactionRequest.h"
#include "tds/WireReader.h"

#include "tds/Wire.h"

#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>

namespace tds {

using namespace tokens;

namespace {
// Used when a batch sets textsize to 0.
constexpr qint64 defaultTextSize = 4096;
// Used when a batch sets a negative textsize.
constexpr qint64 largestTextSize = 2147483647;
constexpr int smallestPacket = 512, largestPacket = 32767, defaultPacket = 4096;
// The error number given to requests that get no scripted reply or cannot be parsed.
constexpr qint32 noScriptedReply = 50000;
}

Session::Session(int socket, std::uint16_t spid, std::shared_ptr<ServerState> state)
    : state_(std::move(state)), socket_(socket), channel_(socket, spid), textSize_(defaultTextSize)
{
    // The thread starts in the constructor body, after every member has been initialized, because
    // run() uses them.
    thread_ = std::thread([this] { run(); });
}

Session::~Session()
{
    // shutdown makes a blocked read fail so that run() returns; join then waits for it.
    interrupt();
    thread_.join();
}

void Session::interrupt()
{
    // interrupt only shuts the socket down and leaves the descriptor open for the thread; sharing
    // a mutex with closeSocket keeps it from touching a descriptor that has already been closed.
    std::lock_guard lock(socketMutex_);
    if (socket_ >= 0)
        ::shutdown(socket_, SHUT_RDWR);
}

void Session::closeSocket()
{
    std::lock_guard lock(socketMutex_);
    if (socket_ >= 0) {
        ::shutdown(socket_, SHUT_RDWR);
        ::close(socket_);
        // -1 marks the socket closed, so later interrupt or closeSocket calls do nothing.
        socket_ = -1;
    }
}

void Session::run()
{
    if (logIn())
        serve();
    closeSocket();
    // Set last, after the socket is closed.
    finished_ = true;
}

bool Session::logIn()
{
    auto message = channel_.read();
    // PRELOGIN is optional; a client may start with LOGIN7 directly.
    if (message && message->type == PacketType::Prelogin) {
        MessageWriter writer(channel_);
        writer.out() = preloginResponse();
        writer.finish();
        message = channel_.read();
    }
    if (!message || message->type != PacketType::Login7)
        return false;
    const auto request = parseLogin7(message->payload);
    if (!request)
        return false;

    const QString wanted = request->database.isEmpty() ? state_->defaultDatabase() : request->database;
    if (!state_->acceptsLogin(request->userName, request->password)) {
        // A wrong password yields only error 18456; a missing database adds error 4060 before it.
        refuseLogin(request->userName, wanted, false);
        return false;
    }
    const auto database = state_->existingDatabase(wanted);
    if (!database) {
        refuseLogin(request->userName, wanted, true);
        return false;
    }

    user_ = request->userName;
    database_ = *database;
    connectionNumber_ = state_->registerLogin();
    // Example: a request for 100 gives 512, 65535 gives 32767 and 0 gives 4096.
    const int packetSize = request->packetSize == 0
        ? defaultPacket
        : std::clamp(int(request->packetSize), smallestPacket, largestPacket);
    const QString packetSizeText = QString::number(packetSize);

    MessageWriter writer(channel_);
    QByteArray& out = writer.out();
    // The previous database is always reported as "master".
    appendEnvChange(out, EnvChange::Database, database_, QStringLiteral("master"));
    appendMessage(out, MessageKind::Info, 5701, 2, 0, QStringLiteral("Changed database context to '%1'.").arg(database_));
    appendCollationChange(out);
    appendEnvChange(out, EnvChange::Language, QStringLiteral("us_english"), QString());
    appendLoginAck(out);
    appendEnvChange(out, EnvChange::PacketSize, packetSizeText, packetSizeText);
    appendDone(out, DoneStatus::final, CurrentCommand::none, 0);
    writer.finish();
    // The new size is applied only after the login reply has gone out at the old size.
    channel_.setPacketSize(packetSize);
    return !writer.linkBroken();
}

void Session::refuseLogin(const QString& user, const QString& database, bool databaseMissing)
{
    MessageWriter writer(channel_);
    if (databaseMissing) {
        appendMessage(writer.out(), MessageKind::Error, 4060, 1, 11,
                      QStringLiteral("Cannot open database \"%1\" requested by the login. The login failed.").arg(database));
    }
    appendMessage(writer.out(), MessageKind::Error, 18456, 1, 14, QStringLiteral("Login failed for user '%1'.").arg(user));
    appendDone(writer.out(), DoneStatus::error, CurrentCommand::none, 0);
    writer.finish();
}

void Session::serve()
{
    while (auto message = channel_.read()) {
        switch (message->type) {
        case PacketType::SqlBatch:
            // Only batches and calls can end the session; every other request is answered and
            // serving continues.
            if (!answerBatch(message->payload))
                return;
            break;
        case PacketType::Rpc:
            if (!answerCall(message->payload))
                return;
            break;
        case PacketType::TransactionManager:
            answerTransaction(message->payload);
            break;
        case PacketType::Attention:
            // The reply it meant to stop was already complete.
            acknowledgeAttention();
            break;
        default:
            answerError(noScriptedReply,
                        QStringLiteral("The stand-in server answers SQL batches, procedure calls and transaction requests only."));
            break;
        }
    }
}

bool Session::answerBatch(const QByteArray& payload)
{
    const Batch batch{sqlBatchText(payload), user_, database_, connectionNumber_};
    state_->record(batch);

    // Rules are tried first, so a rule can override the built-in USE and SET handling.
    std::optional<Reply> reply = state_->ruleReply(batch);
    if (!reply) {
        if (const auto target = useStatementTarget(batch.text)) {
            answerUse(*target);
            return true;
        }
        if (const auto settings = setStatements(batch.text)) {
            // Example: textsize 0 gives 4096, -1 gives 2147483647 and 100 stays 100.
            if (settings->textSize)
                textSize_ = *settings->textSize == 0 ? defaultTextSize
                          : *settings->textSize < 0  ? largestTextSize
                                                     : *settings->textSize;
            if (settings->noBrowseTable)
                browse_ = *settings->noBrowseTable;
            // A batch that only sets options gets a single DONE.
            reply = Reply{DoneWithoutCount{}};
        }
    }
    if (!reply)
        reply = state_->handlerReply(batch);
    if (!reply) {
        // Only the first 200 characters of the batch are quoted.
        answerError(noScriptedReply, QStringLiteral("No reply is scripted for this batch: ") + batch.text.left(200));
        return true;
    }
    return sendReply(*reply, false);
}

bool Session::answerCall(const QByteArray& payload)
{
    ProcedureCall call;
    try {
        call = parseProcedureCall(payload);
    } catch (const RequestError& error) {
        answerError(noScriptedReply, QStringLiteral("The stand-in cannot take this call: ") + QString::fromStdString(error.what()));
        return true;
    }
    const Batch batch{call.text, user_, database_, connectionNumber_, RequestKind::ProcedureCall, call.procedure,
                      std::move(call.parameters)};
    state_->record(batch);

    std::optional<Reply> reply = state_->ruleReply(batch);
    // Catalog procedures are answered after the rules and before the handler.
    if (!reply)
        reply = catalogReply(batch, state_->primaryKeys());
    if (!reply)
        reply = state_->handlerReply(batch);
    if (!reply) {
        answerError(noScriptedReply, QStringLiteral("No reply is scripted for this call: %1 %2")
                                         .arg(batch.procedure, batch.text.left(200)));
        return true;
    }
    return sendReply(*reply, true);
}

bool Session::sendReply(const Reply& reply, bool procedure)
{
    if (reply.delay.count() > 0) {
        bool cancelled = false;
        if (!waitOut(reply.delay, cancelled))
            return false;
        if (cancelled) {
            // An ATTENTION during the delay cancels the reply before any of it is written; only
            // the acknowledgement is sent.
            acknowledgeAttention();
            return true;
        }
    }
    MessageWriter writer(channel_);
    const ReplyOutcome outcome = writeReply(reply, writer, ReplySettings{textSize_, browse_, procedure});
    // LinkDropped and LinkBroken end serve(), and run() then closes the socket.
    return outcome == ReplyOutcome::Completed || outcome == ReplyOutcome::Cancelled;
}

void Session::answerTransaction(const QByteArray& payload)
{
    TransactionRequest request;
    try {
        request = parseTransactionRequest(payload);
    } catch (const RequestError& error) {
        answerError(noScriptedReply, QStringLiteral("The stand-in cannot take this transaction request: ") +
                                         QString::fromStdString(error.what()));
        return;
    }
    using Kind = TransactionRequest::Kind;
    const QString text = request.kind == Kind::Begin    ? QStringLiteral("BEGIN TRANSACTION")
                       : request.kind == Kind::Commit   ? QStringLiteral("COMMIT TRANSACTION")
                                                        : QStringLiteral("ROLLBACK TRANSACTION");
    // Recorded with a synthesized statement text, so tests see transaction requests among the
    // batches.
    state_->record(Batch{text, user_, database_, connectionNumber_, RequestKind::Transaction});

    // A commit or rollback with no open transaction gets error 3902 and leaves the state
    // unchanged.
    if (request.kind != Kind::Begin && transaction_.isEmpty()) {
        answerError(3902, QStringLiteral("The %1 request has no corresponding BEGIN TRANSACTION.").arg(text));
        return;
    }
    MessageWriter writer(channel_);
    if (request.kind != Kind::Begin) {
        // The change reports the closing transaction's descriptor as the old value.
        appendTransactionChange(writer.out(),
                                request.kind == Kind::Commit ? EnvChange::CommitTransaction : EnvChange::RollbackTransaction,
                                {}, transaction_);
        transaction_.clear();
    }
    // A new descriptor is the running count written as eight bytes, so the third transaction begun
    // gets 3. A begin while a transaction is open reports the open one as previous; after a commit
    // or rollback, previous is empty.
    if (request.kind == Kind::Begin || request.beginsAnother) {
        const QByteArray previous = transaction_;
        transaction_.clear();
        wire::putU64(transaction_, ++transactionsBegun_);
        appendTransactionChange(writer.out(), EnvChange::BeginTransaction, transaction_, previous);
    }
    appendDone(writer.out(), DoneStatus::final, CurrentCommand::none, 0);
    writer.finish();
}

void Session::answerUse(const QString& target)
{
    MessageWriter writer(channel_);
    const auto database = state_->existingDatabase(target);
    if (!database) {
        appendMessage(writer.out(), MessageKind::Error, 911, 1, 16,
                      QStringLiteral("Database '%1' does not exist. Make sure that the name is entered correctly.").arg(target));
        appendDone(writer.out(), DoneStatus::error, CurrentCommand::none, 0);
    } else {
        // Reported before database_ changes, so the old value is the database being left.
        appendEnvChange(writer.out(), EnvChange::Database, *database, database_);
        appendMessage(writer.out(), MessageKind::Info, 5701, 1, 0,
                      QStringLiteral("Changed database context to '%1'.").arg(*database));
        appendDone(writer.out(), DoneStatus::final, CurrentCommand::none, 0);
        database_ = *database;
    }
    writer.finish();
}

void Session::answerError(qint32 number, const QString& text)
{
    MessageWriter writer(channel_);
    appendMessage(writer.out(), MessageKind::Error, number, 1, 16, text);
    appendDone(writer.out(), DoneStatus::error, CurrentCommand::none, 0);
    writer.finish();
}

void Session::acknowledgeAttention()
{
    MessageWriter writer(channel_);
    appendDone(writer.out(), DoneStatus::attention, CurrentCommand::none, 0);
    writer.finish();
}

bool Session::waitOut(std::chrono::milliseconds delay, bool& cancelled)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + delay;
    for (;;) {
        // The remaining time is recomputed on each pass; a wait that ends without input loops back
        // to recheck the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return true;
        if (!channel_.waitForInput(left))
            continue;
        const auto message = channel_.read();
        // A failed read means the link is gone.
        if (!message)
            return false;
        // Messages other than ATTENTION that arrive during the wait are read and discarded.
        if (message->type == PacketType::Attention) {
            cancelled = true;
            return true;
        }
    }
}

} // namespace tds
