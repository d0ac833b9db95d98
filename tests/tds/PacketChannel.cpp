/*
 * Frames TDS packets in both directions over a socket it never closes. read() takes 8-byte headers
 * and appends their bodies until the end-of-message status bit is set, capping a message at 64
 * MiB. send() cuts data into packets of packetSize_ and gathers up to 32 header/body pairs for
 * each sendmsg. sendAll() resumes after partial writes. nextPacketId_ is shared by every packet on
 * the channel and wraps at 256.
 */
#include "tds/PacketChannel.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>

namespace tds {

namespace {
constexpr std::uint8_t endOfMessage = 0x01;
constexpr std::size_t largestClientMessage = 64 * 1024 * 1024;
}

PacketChannel::PacketChannel(int socket, std::uint16_t spid) : socket_(socket), spid_(spid) {}

bool PacketChannel::readExactly(char* into, std::size_t size)
{
    while (size > 0) {
        // A return of 0 means the peer closed the link, and it is reported the same as an error.
        const ssize_t got = ::recv(socket_, into, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        size -= std::size_t(got);
    }
    return true;
}

std::optional<Message> PacketChannel::read()
{
    Message message;
    for (;;) {
        unsigned char header[headerSize];
        if (!readExactly(reinterpret_cast<char*>(header), headerSize))
            return std::nullopt;
        // The big-endian length in bytes 2 and 3 includes the 8-byte header.
        const std::size_t length = (std::size_t(header[2]) << 8) | header[3];
        if (length < std::size_t(headerSize))
            return std::nullopt;
        const std::size_t bodySize = length - headerSize;
        // The cap is checked before resizing, so a flood of packets cannot grow the payload past
        // 64 MiB.
        if (std::size_t(message.payload.size()) + bodySize > largestClientMessage)
            return std::nullopt;
        // The type comes from each packet, so the message takes the type of its last packet.
        message.type = PacketType(header[0]);
        const qsizetype at = message.payload.size();
        message.payload.resize(at + qsizetype(bodySize));
        if (!readExactly(message.payload.data() + at, bodySize))
            return std::nullopt;
        if (header[1] & endOfMessage)
            return message;
    }
}

bool PacketChannel::waitForInput(std::chrono::milliseconds timeout)
{
    pollfd watched{socket_, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, int(timeout.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        // A poll error also returns true, so the following read() is the one that reports the
        // broken link.
        return ready != 0;
    }
}

bool PacketChannel::send(const char* data, std::size_t size, bool endsMessage)
{
    // Up to this many packets go out in one system call.
    constexpr std::size_t packetsPerCall = 32;
    const std::size_t capacity = std::size_t(packetSize_ - headerSize);
    std::size_t at = 0;
    // A do-while loop sends one header-only packet when size is 0, so finish() on an empty buffer
    // still ends the message.
    do {
        std::uint8_t headers[packetsPerCall][headerSize];
        iovec parts[packetsPerCall * 2];
        std::size_t count = 0;
        bool last = false;
        for (std::size_t packet = 0; packet < packetsPerCall && !last; ++packet) {
            // With a body size of 4088 and a size of 10000, the bodies are 4088, 4088 and 1824,
            // and the third sets last.
            const std::size_t body = std::min(capacity, size - at);
            last = at + body == size;
            const std::size_t length = body + headerSize;
            std::uint8_t* header = headers[packet];
            header[0] = std::uint8_t(PacketType::TabularResult);
            // Only the final packet of this call can carry end-of-message, and only when
            // endsMessage is set.
            header[1] = last && endsMessage ? endOfMessage : 0;
            header[2] = std::uint8_t(length >> 8);
            header[3] = std::uint8_t(length & 0xFF);
            header[4] = std::uint8_t(spid_ >> 8);
            header[5] = std::uint8_t(spid_ & 0xFF);
            header[6] = nextPacketId_++;
            header[7] = 0;
            // The headers array lives through this iteration's sendAll call, which is as long as
            // the iovecs pointing into it are used.
            parts[count++] = {header, headerSize};
            if (body > 0)
                parts[count++] = {const_cast<char*>(data + at), body};
            at += body;
        }
        if (!sendAll(parts, count))
            return false;
    } while (at < size);
    return true;
}

bool PacketChannel::sendAll(iovec* parts, std::size_t count)
{
    msghdr outgoing{};
    outgoing.msg_iov = parts;
    outgoing.msg_iovlen = count;
    while (outgoing.msg_iovlen > 0) {
        // MSG_NOSIGNAL makes a closed peer produce an error return instead of SIGPIPE.
        const ssize_t sent = ::sendmsg(socket_, &outgoing, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        std::size_t skip = std::size_t(sent);
        // Entries that were sent completely are dropped from the front of the caller's iovec
        // array, which is modified in place.
        while (outgoing.msg_iovlen > 0 && skip >= outgoing.msg_iov[0].iov_len) {
            skip -= outgoing.msg_iov[0].iov_len;
            ++outgoing.msg_iov;
            --outgoing.msg_iovlen;
        }
        if (outgoing.msg_iovlen > 0) {
            // The first entry that was only partly sent is advanced by the bytes already written.
            outgoing.msg_iov[0].iov_base = static_cast<char*>(outgoing.msg_iov[0].iov_base) + skip;
            outgoing.msg_iov[0].iov_len -= skip;
        }
    }
    return true;
}

} // namespace tds
