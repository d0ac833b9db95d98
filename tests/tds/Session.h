#pragma once

#include "tds/PacketChannel.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace tds {

class ServerState;
struct Batch;
struct Reply;

// One client connection on its own thread: pre-login, login, then SQL batches until the link closes.
class Session {
public:
    Session(int socket, std::uint16_t spid, std::shared_ptr<ServerState> state);
    ~Session(); // interrupts and waits for the thread
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Wakes the thread from any wait and makes it end.
    void interrupt();
    bool finished() const { return finished_; }

private:
    void run();
    bool logIn();
    void refuseLogin(const QString& user, const QString& database, bool databaseMissing);
    void serve();
    // False when the session must end.
    bool answerBatch(const QByteArray& payload);
    bool answerCall(const QByteArray& payload);
    bool sendReply(const Reply& reply, bool procedure);
    void answerTransaction(const QByteArray& payload);
    void answerUse(const QString& target);
    void answerError(qint32 number, const QString& text);
    // False when the link went away during the wait; true with cancelled set when an ATTENTION ended it.
    bool waitOut(std::chrono::milliseconds delay, bool& cancelled);
    void acknowledgeAttention();
    void closeSocket();

    std::shared_ptr<ServerState> state_;
    std::mutex socketMutex_;
    int socket_;
    PacketChannel channel_;
    QString user_;
    QString database_;
    qint64 textSize_;
    bool browse_ = false;
    QByteArray transaction_; // the open transaction's descriptor; empty when there is none
    std::uint64_t transactionsBegun_ = 0;
    int connectionNumber_ = 0;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

} // namespace tds
