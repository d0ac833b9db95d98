#pragma once

#include <QByteArrayView>

class QTextDocument;

namespace richtext {

// Replaces the document's content with the Rich Text Format document in `rtf`, formatting and all, and
// returns true. Input that does not begin as RTF ("{\rtf"), or breaks its rules (groups that do not
// balance, a truncated \bin or \'hh, anything but blanks after the closing brace), is refused: the
// function returns false and leaves the document as it was, so that the caller can read it otherwise.
bool loadRtf(QTextDocument& document, QByteArrayView rtf);

} // namespace richtext
