#include "ValueForms.h"

#include <QDate>

namespace data {

namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
const std::int64_t FirstDay = QDate(1, 1, 1).toJulianDay();
constexpr std::int64_t MaxUnits = 999'999'999'999'999'999;

QString padded(std::int64_t value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

} // namespace

std::optional<std::int64_t> decimalUnits(std::string_view text, int scale)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t units = 0;
    int digits = 0;
    int fraction = -1;
    for (char c : text) {
        if (c == '.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        if (fraction >= 0 && ++fraction > scale)
            return std::nullopt;
        if (units > MaxUnits / 10)
            return std::nullopt;
        units = units * 10 + (c - '0');
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    for (int i = std::max(fraction, 0); i < scale; ++i) {
        if (units > MaxUnits / 10)
            return std::nullopt;
        units *= 10;
    }
    return negative ? -units : units;
}

QString decimalText(std::int64_t units, int scale)
{
    const bool negative = units < 0;
    QString digits = QString::number(negative ? -units : units).rightJustified(scale + 1, u'0');
    if (scale > 0)
        digits.insert(digits.size() - scale, u'.');
    return negative ? u'-' + digits : digits;
}

std::int64_t timestampTicks(int year, int month, int day, int hour, int minute, int second, std::uint32_t nanoseconds)
{
    const std::int64_t days = dayNumber(year, month, day) - FirstDay;
    return days * TicksPerDay + (std::int64_t(hour) * 3600 + minute * 60 + second) * TicksPerSecond
        + nanoseconds / 100;
}

QString timestampText(std::int64_t ticks, int fractionDigits)
{
    const std::int64_t days = ticks / TicksPerDay;
    std::int64_t rest = ticks % TicksPerDay;
    const std::int64_t seconds = rest / TicksPerSecond;
    QString text = dayText(std::int32_t(days + FirstDay)) + u' ' + padded(seconds / 3600, 2) + u':'
        + padded(seconds / 60 % 60, 2) + u':' + padded(seconds % 60, 2);
    if (fractionDigits > 0)
        text += u'.' + padded(rest % TicksPerSecond, 7).left(std::min(fractionDigits, 7));
    return text;
}

QDateTime timestampValue(std::int64_t ticks)
{
    const QDate date = QDate::fromJulianDay(ticks / TicksPerDay + FirstDay);
    const std::int64_t rest = ticks % TicksPerDay;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(rest / 10'000)), Qt::UTC);
}

std::int32_t dayNumber(int year, int month, int day)
{
    return std::int32_t(QDate(year, month, day).toJulianDay());
}

QString dayText(std::int32_t day)
{
    const QDate date = QDate::fromJulianDay(day);
    return padded(date.year(), 4) + u'-' + padded(date.month(), 2) + u'-' + padded(date.day(), 2);
}

QString guidText(const Guid& guid)
{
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
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace data
