#pragma once

#include <QByteArray>

namespace tds {

class PacketChannel;

// Collects one reply message and sends it in packets of the negotiated size while it grows.
// Before each send it looks for client input, so an ATTENTION is noticed while a long reply streams.
class MessageWriter {
public:
    explicit MessageWriter(PacketChannel& channel);

    // Where tokens are written; call tokenEnded() after each whole token.
    QByteArray& out() { return buffer_; }
    void tokenEnded();
    // Sends the rest as the message's last packet.
    void finish();
    // Sends the rest without ending the message, before the link is dropped on purpose.
    void sendBuffered();

    bool attentionArrived() const { return attention_; }
    bool linkBroken() const { return broken_; }

private:
    void send(qsizetype size, bool endMessage);
    void watchForAttention();

    PacketChannel& channel_;
    QByteArray buffer_;
    bool attention_ = false;
    bool broken_ = false;
};

} // namespace tds
