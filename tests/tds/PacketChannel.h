#pragma once

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <optional>

struct iovec;

namespace tds {

enum class PacketType : std::uint8_t {
    SqlBatch = 0x01,
    Rpc = 0x03,
    TabularResult = 0x04,
    Attention = 0x06,
    TransactionManager = 0x0E,
    Login7 = 0x10,
    Prelogin = 0x12,
};

struct Message {
    PacketType type = PacketType::SqlBatch;
    QByteArray payload;
};

// TDS packet framing over a connected socket: reassembles client messages from their packets and
// sends server packets no larger than the negotiated size. Does not own the socket.
class PacketChannel {
public:
    static constexpr int headerSize = 8;

    PacketChannel(int socket, std::uint16_t spid);

    // The next whole message; nothing when the link is closed or broken.
    std::optional<Message> read();
    // True when input (or the end of the link) is waiting, within the timeout.
    bool waitForInput(std::chrono::milliseconds timeout);
    // Part of the current reply, cut into packets of the negotiated size; with endsMessage the last
    // packet ends the message. False when the link broke.
    bool send(const char* data, std::size_t size, bool endsMessage);

    int packetSize() const { return packetSize_; }
    void setPacketSize(int size) { packetSize_ = size; }

private:
    bool readExactly(char* into, std::size_t size);
    bool sendAll(iovec* parts, std::size_t count);

    int socket_;
    std::uint16_t spid_;
    int packetSize_ = 4096;
    std::uint8_t nextPacketId_ = 1;
};

} // namespace tds
