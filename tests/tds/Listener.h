#pragma once

#include <QtGlobal>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tds {

class ServerState;
class Session;

// The listening socket on 127.0.0.1 and its accepting thread; each accepted connection gets a Session.
class Listener {
public:
    explicit Listener(std::shared_ptr<ServerState> state);
    ~Listener(); // stops
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    bool listen(quint16 port);
    quint16 port() const { return port_; }
    void stop();

private:
    void acceptLoop();
    void forgetFinishedSessions();

    std::shared_ptr<ServerState> state_;
    int socket_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    quint16 port_ = 0;
    std::uint16_t nextSpid_ = 51;
    std::mutex sessionsMutex_;
    std::vector<std::unique_ptr<Session>> sessions_;
    std::thread thread_;
};

} // namespace tds
