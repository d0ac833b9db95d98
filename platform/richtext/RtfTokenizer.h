#pragma once

#include <QByteArrayView>
#include <optional>

namespace richtext {

// One lexical unit of RTF.
struct RtfToken {
    enum Kind {
        GroupStart,    // {
        GroupEnd,      // }
        ControlWord,   // \name or \nameN; the one space that delimits it belongs to it
        ControlSymbol, // \ followed by one character that is not a letter, except \'
        HexByte,       // \'hh
        Text,          // a run of other bytes, without line ends
        Binary,        // the bytes that \binN announces
        End,           // end of input
    };

    RtfToken(Kind tokenKind = End) : kind(tokenKind) {}

    Kind kind;
    QByteArrayView name;     // ControlWord: its letters
    std::optional<int> parameter; // ControlWord: its numeric parameter, when it has one
    char symbol = 0;         // ControlSymbol
    unsigned char byte = 0;  // HexByte
    QByteArrayView bytes;    // Text and Binary
};

// Splits RTF into tokens. A \binN with fewer than N bytes left, or a broken \'hh, makes the input
// malformed: next() then reports End and malformed() is true.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView input) : input_(input) {}

    RtfToken next();
    bool malformed() const { return malformed_; }
    // The bytes not yet read.
    QByteArrayView rest() const { return input_.sliced(position_); }

private:
    RtfToken controlSequence();
    RtfToken controlWord();
    RtfToken binaryAfter(RtfToken word);
    RtfToken failed();

    QByteArrayView input_;
    qsizetype position_ = 0;
    bool malformed_ = false;
};

} // namespace richtext
