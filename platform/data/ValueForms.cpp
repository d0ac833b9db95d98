/*
 * Converts between the store's forms and text: decimals as 64-bit integers scaled by 10^scale,
 * date-times as 100 ns ticks from 0001-01-01, dates as Julian day numbers, plus GUID, hex and
 * double text. Each appender writes its characters into a local char buffer with putPadded and
 * appends it to the QString once as Latin-1; the QString-returning forms only wrap an appender.
 * Ticks and day numbers share the anchor FirstDay, the Julian day of 0001-01-01, so
 * appendTimestampText and timestampValue read back what timestampTicks built.
 */
#include "ValueForms.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <climits>

namespace data {

namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
const std::int64_t FirstDay = QDate(1, 1, 1).toJulianDay();
// The largest magnitude a decimal may reach: eighteen nines.
constexpr std::uint64_t MaxUnits = 999'999'999'999'999'999;

// value's decimal digits, sign first, with '0' in front up to width characters, written at w; returns the
// end. Text forms are built in one char buffer because a walk over a long result reads them per cell.
char* putPadded(char* w, std::int64_t value, int width)
{
    // Twenty-four characters hold any 64-bit value in decimal, sign included.
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // Zeros go in front of everything to_chars wrote: putPadded(w, 7, 2) writes "07".
    for (auto length = end - digits; length < width; ++length)
        *w++ = '0';
    return std::copy(static_cast<const char*>(digits), end, w);
}

char* putDay(char* w, std::int32_t day)
{
    const QDate date = QDate::fromJulianDay(day);
    w = putPadded(w, date.year(), 4);
    *w++ = '-';
    w = putPadded(w, date.month(), 2);
    *w++ = '-';
    return putPadded(w, date.day(), 2);
}

} // namespace

std::optional<std::int64_t> decimalUnits(std::string_view text, int scale)
{
    const char* at = text.data();
    const char* end = at + text.size();
    // Only spaces are trimmed, at both ends.
    while (at != end && *at == ' ')
        ++at;
    while (end != at && end[-1] == ' ')
        --end;
    bool negative = false;
    if (at != end && (*at == '-' || *at == '+')) {
        negative = *at == '-';
        ++at;
    }
    // Whatever fits stays below 10^18, so a 64-bit value that did fit takes one more digit without overflow.
    std::uint64_t units = 0;
    const auto readDigits = [&units, &at, end] {
        const char* from = at;
        for (; at != end; ++at) {
            // A character below '0' wraps around to a large unsigned value, so a single comparison
            // with 9 rejects characters on both sides of the digit range.
            const unsigned digit = unsigned(static_cast<unsigned char>(*at)) - '0';
            if (digit > 9)
                break;
            units = units * 10 + digit;
            if (units > MaxUnits)
                return -1;
        }
        // The count of digits read; -1 above signals an overflow to the callers.
        return int(std::min<std::ptrdiff_t>(at - from, INT_MAX));
    };
    const int whole = readDigits();
    if (whole < 0)
        return std::nullopt;
    int fraction = 0;
    if (at != end && *at == '.') {
        ++at;
        fraction = readDigits();
        // More fraction digits than the scale are refused rather than rounded: "1.234" at scale 2
        // gives nothing.
        if (fraction < 0 || fraction > scale)
            return std::nullopt;
    }
    // Trailing characters, or text with no digits at all such as "-" or ".", give nothing.
    if (at != end || whole + fraction == 0)
        return std::nullopt;
    // Scales up for the fraction digits not written: "12.5" at scale 2 reads 125 with one fraction
    // digit, so one more multiply gives 1250; zero needs none.
    for (int i = fraction; i < scale && units != 0; ++i) {
        units *= 10;
        if (units > MaxUnits)
            return std::nullopt;
    }
    return negative ? -std::int64_t(units) : std::int64_t(units);
}

QString decimalText(std::int64_t units, int scale)
{
    QString text;
    appendDecimalText(text, units, scale);
    return text;
}

void appendDecimalText(QString& out, std::int64_t units, int scale)
{
    char text[64];
    char* w = text;
    if (units < 0)
        *w++ = '-';
    // Padding to scale + 1 digits leaves at least one digit before the point: 5 at scale 2 becomes
    // "005", then "0.05".
    w = putPadded(w, units < 0 ? -units : units, scale + 1);
    if (scale > 0) {
        // The last scale digits move one place right to make room for the point: "-1250" becomes
        // "-12.50".
        char* const point = w - scale;
        std::copy_backward(point, w, w + 1);
        *point = '.';
        ++w;
    }
    out.append(QLatin1StringView(text, w - text));
}

std::int64_t timestampTicks(int year, int month, int day, int hour, int minute, int second, std::uint32_t nanoseconds)
{
    const std::int64_t days = dayNumber(year, month, day) - FirstDay;
    // Nanoseconds are truncated to whole 100 ns ticks.
    return days * TicksPerDay + (std::int64_t(hour) * 3600 + minute * 60 + second) * TicksPerSecond
        + nanoseconds / 100;
}

QString timestampText(std::int64_t ticks, int fractionDigits)
{
    QString text;
    appendTimestampText(text, ticks, fractionDigits);
    return text;
}

void appendTimestampText(QString& out, std::int64_t ticks, int fractionDigits)
{
    // Whole days since 0001-01-01 and the ticks within the day: TicksPerDay plus 5 seconds of
    // ticks gives "0001-01-02 00:00:05".
    const std::int64_t days = ticks / TicksPerDay;
    std::int64_t rest = ticks % TicksPerDay;
    const std::int64_t seconds = rest / TicksPerSecond;
    char text[128];
    char* w = putDay(text, std::int32_t(days + FirstDay));
    *w++ = ' ';
    w = putPadded(w, seconds / 3600, 2);
    *w++ = ':';
    w = putPadded(w, seconds / 60 % 60, 2);
    *w++ = ':';
    w = putPadded(w, seconds % 60, 2);
    if (fractionDigits > 0) {
        *w++ = '.';
        char* const fraction = w;
        // All seven tick digits are written, then the end is cut back to fractionDigits: 1234567
        // ticks with 3 digits give ".123", truncated, and more than seven digits are clamped to
        // seven.
        w = putPadded(w, rest % TicksPerSecond, 7);
        w = fraction + std::min(fractionDigits, 7);
    }
    out.append(QLatin1StringView(text, w - text));
}

QDateTime timestampValue(std::int64_t ticks)
{
    const QDate date = QDate::fromJulianDay(ticks / TicksPerDay + FirstDay);
    const std::int64_t rest = ticks % TicksPerDay;
    // Ticks divided by 10,000 give milliseconds; finer digits are dropped.
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(rest / 10'000)), Qt::UTC);
}

std::int32_t dayNumber(int year, int month, int day)
{
    // A day that does not exist has number 0.
    const QDate date(year, month, day);
    return date.isValid() ? std::int32_t(date.toJulianDay()) : 0;
}

QString dayText(std::int32_t day)
{
    QString text;
    appendDayText(text, day);
    return text;
}

void appendDayText(QString& out, std::int32_t day)
{
    char text[64];
    out.append(QLatin1StringView(text, putDay(text, day) - text));
}

QString guidText(const Guid& guid)
{
    // QUuid writes hex in lower case; the text form wants upper case.
    return guidValue(guid).toString(QUuid::WithBraces).toUpper();
}

QUuid guidValue(const Guid& guid)
{
    const std::uint8_t* d = guid.data4;
    return QUuid(guid.data1, guid.data2, guid.data3, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
}

QString hexText(const QByteArray& bytes)
{
    return QStringLiteral("0x") + QString::fromLatin1(bytes.toHex().toUpper());
}

QString doubleText(double value)
{
    // Qt's shortest round-trip precision, in 'g' form.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace data
