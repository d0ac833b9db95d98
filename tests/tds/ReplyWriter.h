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

// What of the session and the request shapes a reply.
struct ReplySettings {
    qint64 textSize = 4096;  // cuts text, ntext, image and (max) values
    bool browse = false;     // NO_BROWSETABLE is on: results carry their sources and hidden key columns
    bool procedure = false;  // answers a procedure call: DONEINPROC after each item, then RETURNSTATUS 0 and DONEPROC
};

// Sends a scripted reply's tokens: each item in order, every DONE but the last flagged "more".
// A scripting mistake found on the way ends the reply with error 50000.
ReplyOutcome writeReply(const Reply& reply, MessageWriter& writer, const ReplySettings& settings);

} // namespace tds
