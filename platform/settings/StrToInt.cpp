/*
 * Parses a whole string as a 32-bit signed integer, scanning left to right through spaces, sign,
 * base prefix and then digits, and throws at the first rule broken.
 */
#include "StrToInt.h"

#include "app/Exception.h"

#include <cstdint>

namespace settings {
namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

int StrToInt(const QString& text)
{
    const auto notAnInteger = [&] {
        return app::Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
    };
    const qsizetype end = text.size();
    qsizetype i = 0;
    while (i < end && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < end && text[i] == u'$') {
        base = 16;
        i += 1;
    } else if (i + 1 < end && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Empty text fails here, and so does a sign or prefix with no digits, such as "-" or "$".
    if (i == end)
        throw notAnInteger();
    // The negative limit is one larger, so "-2147483648" passes; the 64-bit magnitude cannot
    // overflow because it is checked after every digit.
    const std::int64_t limit = negative ? std::int64_t(INT32_MAX) + 1 : INT32_MAX;
    std::int64_t magnitude = 0;
    for (; i < end; ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            throw notAnInteger();
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            throw notAnInteger();
    }
    // The sign is applied to the magnitude, so "-$80000000" becomes INT_MIN.
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace settings
