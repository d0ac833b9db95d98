#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <string_view>

namespace data {

// How the store keeps values that have no native C++ form, and the text forms of stored values. The text
// forms read per cell also come as appenders, for a walk over many cells that reuses one string's room.

// Decimals: an integer in units of the scale. Nothing when the text is no plain decimal ("-12.5", "0.50",
// ".5") or does not fit 18 digits at that scale.
std::optional<std::int64_t> decimalUnits(std::string_view text, int scale);
// The exact text, with `scale` digits after the point: decimalText(-1250, 2) is "-12.50".
QString decimalText(std::int64_t units, int scale);
void appendDecimalText(QString& out, std::int64_t units, int scale);

// Date-times: ticks of 100 ns since 0001-01-01 00:00:00.
std::int64_t timestampTicks(int year, int month, int day, int hour, int minute, int second, std::uint32_t nanoseconds);
// "yyyy-MM-dd hh:mm:ss" with `fractionDigits` digits of the second after a point when not 0.
QString timestampText(std::int64_t ticks, int fractionDigits);
void appendTimestampText(QString& out, std::int64_t ticks, int fractionDigits);
// A date-time without a time zone (Qt::UTC, so that no local-time gap can shift it).
QDateTime timestampValue(std::int64_t ticks);

// Dates: the Julian day number. Text "yyyy-MM-dd".
std::int32_t dayNumber(int year, int month, int day);
QString dayText(std::int32_t day);
void appendDayText(QString& out, std::int32_t day);

// A GUID as its drivers hand it over.
struct Guid {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];
};
// "{6F9619FF-8B86-D011-B42D-00C04FC964FF}": upper case, in braces.
QString guidText(const Guid& guid);
QUuid guidValue(const Guid& guid);

// "0x" and two upper-case hex digits a byte.
QString hexText(const QByteArray& bytes);

// The shortest text that reads back as the same double.
QString doubleText(double value);

} // namespace data
