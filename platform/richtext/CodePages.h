#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <map>
#include <optional>

namespace richtext {

// The Windows code page of a font's character set (\fcharsetN), or nothing for the character sets that
// leave the choice to the document (DEFAULT_CHARSET, SYMBOL_CHARSET) and for unknown ones.
std::optional<int> codePageOfCharset(int charset);

// Decodes 8-bit text by Windows code page number; a code page this system cannot decode is read as
// Windows-1252.
class CodePageDecoder {
public:
    QString decode(int codePage, QByteArrayView bytes);

private:
    std::map<int, QStringDecoder> decoders_;
};

} // namespace richtext
