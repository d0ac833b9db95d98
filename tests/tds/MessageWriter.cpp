/*
 * Gathers one reply message and sends it through a PacketChannel in whole packets. tokenEnded()
 * flushes once 16 packets' worth has gathered, and sends only a multiple of the packet body size,
 * so every packet but the last is full. finish() sends the rest with the end-of-message flag. Once
 * the link breaks, sends stop but bytes keep being removed, so the buffer stays bounded.
 */
#include "tds/MessageWriter.h"

#include "tds/PacketChannel.h"

namespace tds {

namespace {
// A streaming reply goes out once this many full packets have gathered.
constexpr qsizetype packetsPerSend = 16;
}

MessageWriter::MessageWriter(PacketChannel& channel) : channel_(channel)
{
    // The reservation uses the packet size at construction, with one extra packet of room for the
    // token that crosses the threshold.
    buffer_.reserve((channel.packetSize() - PacketChannel::headerSize) * (packetsPerSend + 1));
}

void MessageWriter::watchForAttention()
{
    // A zero timeout makes this a non-blocking check. Nothing more is read once an attention or a
    // broken link has been seen.
    if (attention_ || broken_ || !channel_.waitForInput(std::chrono::milliseconds(0)))
        return;
    // This reads a whole client message; one of any type other than ATTENTION is discarded.
    const auto message = channel_.read();
    if (!message)
        broken_ = true;
    else if (message->type == PacketType::Attention)
        attention_ = true;
}

void MessageWriter::send(qsizetype size, bool endMessage)
{
    if (!broken_)
        broken_ = !channel_.send(buffer_.constData(), std::size_t(size), endMessage);
    // The bytes are removed even when nothing was sent, so the caller's buffer keeps shrinking on
    // a dead link.
    buffer_.remove(0, size);
}

void MessageWriter::tokenEnded()
{
    const qsizetype capacity = channel_.packetSize() - PacketChannel::headerSize;
    if (buffer_.size() < capacity * packetsPerSend)
        return;
    watchForAttention();
    // With 4096-byte packets the body size is 4088. A 70000-byte buffer sends 70000 - 504 = 69496
    // bytes (17 packets) and keeps 504 bytes.
    send(buffer_.size() - buffer_.size() % capacity, false);
}

void MessageWriter::finish()
{
    send(buffer_.size(), true);
}

void MessageWriter::sendBuffered()
{
    if (!buffer_.isEmpty())
        send(buffer_.size(), false);
}

} // namespace tds
