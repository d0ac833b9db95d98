/*
 * Listens on the loopback interface and runs a thread that wraps each accepted connection in a
 * Session, until stop() ends it. listen() binds, reads back the bound port, opens a wake pipe and
 * only then starts acceptLoop. stop() writes to the pipe so the loop's poll returns, joins the
 * thread, then interrupts and destroys the sessions. sessions_ is shared by the accept thread and
 * stop() under sessionsMutex_. Finished sessions are dropped only when the next client is
 * accepted.
 */
#include "tds/Listener.h"

#include "tds/Session.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tds {

Listener::Listener(std::shared_ptr<ServerState> state) : state_(std::move(state)) {}

Listener::~Listener()
{
    // stop() returns at once when the socket is already closed, so an explicit stop() followed by
    // destruction is harmless.
    stop();
}

bool Listener::listen(quint16 port)
{
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0)
        return false;
    const int yes = 1;
    ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t size = sizeof address;
    int wake[2];
    // getsockname reads back the bound address, so listen(0) gets a kernel-chosen port that port()
    // then reports.
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(socket_, 64) != 0
        || ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0 || ::pipe2(wake, O_CLOEXEC) != 0) {
        ::close(socket_);
        socket_ = -1;
        return false;
    }
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { acceptLoop(); });
    return true;
}

void Listener::acceptLoop()
{
    for (;;) {
        pollfd watched[2] = {{socket_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        // An infinite timeout waits for either descriptor. After EINTR the revents stay 0 from
        // their initialisation, so the checks below just loop again.
        if (::poll(watched, 2, -1) < 0 && errno != EINTR)
            return;
        // Any event on the wake pipe ends the loop, even ones other than POLLIN.
        if (watched[1].revents != 0)
            return;
        if (!(watched[0].revents & POLLIN))
            continue;
        const int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINVAL) // the listening socket was shut down
                return;
            continue;
        }
        const int yes = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        // Pruning runs before the new session is added, so that session is never examined in the
        // same pass.
        forgetFinishedSessions();
        std::lock_guard lock(sessionsMutex_);
        sessions_.push_back(std::make_unique<Session>(client, nextSpid_++, state_));
    }
}

void Listener::forgetFinishedSessions()
{
    // Finished sessions are moved out here so their destructors run after the mutex is released.
    std::vector<std::unique_ptr<Session>> finished;
    {
        std::lock_guard lock(sessionsMutex_);
        for (auto& session : sessions_) {
            if (session->finished())
                finished.push_back(std::move(session));
        }
        // The moves leave null slots behind, and this erase removes them.
        std::erase(sessions_, nullptr);
    }
}

void Listener::stop()
{
    if (socket_ < 0)
        return;
    const char wake = 1;
    if (::write(wakeWrite_, &wake, 1) != 1)
        ::shutdown(socket_, SHUT_RDWR);
    thread_.join();
    std::vector<std::unique_ptr<Session>> sessions;
    {
        std::lock_guard lock(sessionsMutex_);
        sessions.swap(sessions_);
    }
    // Every session is interrupted before any of them is destroyed by clear().
    for (auto& session : sessions)
        session->interrupt();
    sessions.clear();
    ::close(socket_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
    socket_ = wakeRead_ = wakeWrite_ = -1;
}

} // namespace tds
