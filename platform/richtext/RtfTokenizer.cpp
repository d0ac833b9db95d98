/*
 * Turns RTF bytes into tokens one call at a time. next() skips line ends and NULs, then returns a
 * brace or a text run, or hands a backslash to controlSequence(), which branches to controlWord()
 * and, for \binN, to binaryAfter(). Tokens are views into the input, so the input must outlive
 * them. Every failure goes through failed(), which latches malformed_ so that each later next()
 * reports End.
 */
#include "RtfTokenizer.h"

#include <algorithm>
#include <climits>

namespace richtext {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSkipped(char c)
{
    return c == '\r' || c == '\n' || c == '\0';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfToken RtfTokenizer::next()
{
    // CR, LF and NUL carry no meaning between tokens, and skipping them here also keeps a text run
    // from starting with one.
    while (position_ < input_.size() && isSkipped(input_[position_]))
        ++position_;
    // Once the input is malformed, the position stays where it stopped and only End comes back.
    if (malformed_ || position_ >= input_.size())
        return {};

    const char c = input_[position_];
    if (c == '{' || c == '}') {
        ++position_;
        return {c == '{' ? RtfToken::GroupStart : RtfToken::GroupEnd};
    }
    if (c == '\\')
        return controlSequence();

    const qsizetype start = position_;
    // A text run ends before the next brace, backslash or line end, so "ab\r\ncd" yields two Text
    // tokens, "ab" and "cd"; spaces and tabs stay in the text.
    while (position_ < input_.size()) {
        const char d = input_[position_];
        if (d == '{' || d == '}' || d == '\\' || isSkipped(d))
            break;
        ++position_;
    }
    RtfToken text{RtfToken::Text};
    text.bytes = input_.sliced(start, position_ - start);
    return text;
}

RtfToken RtfTokenizer::controlSequence()
{
    ++position_; // the backslash
    if (position_ >= input_.size())
        return failed();
    const char c = input_[position_];
    if (isLetter(c))
        return controlWord();
    ++position_;
    if (c == '\'') {
        // Both hex digits must be present, so "\'e" at the end of input is malformed rather than
        // read short.
        if (position_ + 2 > input_.size())
            return failed();
        const int high = hexValue(input_[position_]);
        const int low = hexValue(input_[position_ + 1]);
        if (high < 0 || low < 0)
            return failed();
        position_ += 2;
        RtfToken hex{RtfToken::HexByte};
        // For example, "\'e9" gives 14 * 16 + 9 = 233.
        hex.byte = static_cast<unsigned char>(high * 16 + low);
        return hex;
    }
    // A backslash before a line end is a paragraph mark.
    if (c == '\r' || c == '\n') {
        RtfToken par{RtfToken::ControlWord};
        par.name = "par";
        return par;
    }
    RtfToken symbol{RtfToken::ControlSymbol};
    symbol.symbol = c;
    return symbol;
}

RtfToken RtfTokenizer::controlWord()
{
    RtfToken word{RtfToken::ControlWord};
    const qsizetype start = position_;
    while (position_ < input_.size() && isLetter(input_[position_]))
        ++position_;
    word.name = input_.sliced(start, position_ - start);

    // A minus counts only when a digit follows it; otherwise "\b-" ends the word and the minus is
    // left to be read as text.
    const bool negative = position_ + 1 < input_.size() && input_[position_] == '-' && isDigit(input_[position_ + 1]);
    if (negative)
        ++position_;
    if (position_ < input_.size() && isDigit(input_[position_])) {
        long long value = 0;
        while (position_ < input_.size() && isDigit(input_[position_])) {
            // Absurdly long numbers saturate instead of overflowing.
            value = std::min(value * 10 + (input_[position_] - '0'), 1LL << 32);
            ++position_;
        }
        value = negative ? -value : value;
        // Because of the cap at 2^32, "\fs99999999999" clamps to INT_MAX and its negative form
        // clamps to INT_MIN.
        word.parameter = int(std::clamp<long long>(value, INT_MIN, INT_MAX));
    }
    // Only one delimiting space is consumed; a second space starts a text run.
    if (position_ < input_.size() && input_[position_] == ' ')
        ++position_;
    // A \bin without a positive parameter stays an ordinary control word, with no bytes taken
    // after it.
    if (word.name == "bin" && word.parameter.value_or(0) > 0)
        return binaryAfter(word);
    return word;
}

RtfToken RtfTokenizer::binaryAfter(RtfToken word)
{
    const qsizetype length = *word.parameter;
    // The length is compared with what is left rather than added to the position, so "\bin5 ab"
    // with two bytes left is malformed.
    if (length > input_.size() - position_)
        return failed();
    RtfToken binary{RtfToken::Binary};
    binary.bytes = input_.sliced(position_, length);
    position_ += length;
    return binary;
}

RtfToken RtfTokenizer::failed()
{
    malformed_ = true;
    return {};
}

} // namespace richtext
