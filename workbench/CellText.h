#pragma once

#include <QByteArray>
#include <QString>

namespace data {
class TField;
}

// A memo field's whole value as 8-bit text (UTF-8), as the text viewer loads it.
QByteArray memoContent(const data::TField& field);

// A field's value in the current record as the clipboard takes it: empty for null, the whole content of
// a memo or blob field as 8-bit text, the text form of any other value; it ends at its first zero
// character, as zero-terminated text does.
QString clipboardText(const data::TField& field);
