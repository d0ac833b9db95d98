#pragma once

#include "tds/Reply.h"

namespace tds {

class MessageWriter;

enum class ReplyOutcome {
    Completed,
    Cancelled,   // an ATTENTION arrived; acknowledged with DONE (attention)
    LinkDropped, // the reply asked for the link to close; the caller closes it
    LinkBroken,  // the client went away
};

// Sends a scripted reply's tokens: each item in order, every DONE but the last flagged "more".
// A scripting mistake found on the way ends the reply with error 50000.
ReplyOutcome writeReply(const Reply& reply, MessageWriter& writer, qint64 textSize);

} // namespace tds
