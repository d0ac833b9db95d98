#pragma once

#include <QByteArrayView>
#include <QTextFormat>

class QTextDocument;

namespace richtext {

// Replaces the document's content with the Rich Text Format document in `rtf`, formatting and all, and
// returns true. Input that does not begin as RTF ("{\rtf"), or breaks its rules (groups that do not
// balance, a truncated \bin or \'hh, anything but blanks after the closing brace), is refused: the
// function returns false and leaves the document as it was, so that the caller can read it otherwise.
bool loadRtf(QTextDocument& document, QByteArrayView rtf);

// A character format that names a font holds its family also as a single string under this property. The
// document finds a format among its own by a hash that takes a list of families by its type alone, so
// formats that differ only in their fonts would share one hash and each new run would be compared with
// the formats of every other font; the string gives each font's formats a hash of their own.
inline constexpr int FontFamilyKey = QTextFormat::UserProperty;

} // namespace richtext
