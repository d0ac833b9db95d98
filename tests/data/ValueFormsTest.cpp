/*
 * Tests the text and number forms in data/ValueForms against worked values. Decimal strings become
 * integer units at a given scale. Calendar fields become 100-nanosecond ticks counted from
 * 0001-01-01 and are written back as text. Dates become Julian day numbers. Decimals, timestamps,
 * GUIDs, byte arrays and doubles are written as text. Three parameterised tables run decimalUnits,
 * timestampTicks with timestampText, and dayNumber one row at a time, each naming its input when
 * it fails, and plain tests cover the other writers.
 */
#include "data/ValueForms.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace data;

namespace {

// One row of the decimal table: the text to parse, the number of fractional digits the units
// carry, and the expected units, or nullopt where the text must be rejected.
struct DecimalCase {
    std::string text;
    int scale;
    std::optional<std::int64_t> units;
};

class DecimalParsing : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalParsing, GivesUnitsOfTheScaleOrNothing)
{
    // The text is streamed after the check so a failing row can be told apart from the others in
    // the output.
    EXPECT_EQ(decimalUnits(GetParam().text, GetParam().scale), GetParam().units) << GetParam().text;
}

// Worked rows: "12.50" at scale 2 gives 1250, ".5" is padded to 50, and "7" at scale 3 gives 7000.
// "1.234" at scale 2 is rejected because its third fractional digit would be lost, not rounded.
// Surrounding blanks are accepted, but inner blanks, exponents, an empty text, a lone sign and two
// points are not. The limit is 18 digits after scaling: 999999999999999999 passes, while
// 1000000000000000000 fails, and so does "99999999999999999.9", which becomes 19 digits at scale
// 2.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalParsing,
    ::testing::Values(DecimalCase{"12.50", 2, 1250}, DecimalCase{"-12.5", 2, -1250}, DecimalCase{".5", 2, 50},
                      DecimalCase{"7", 3, 7000}, DecimalCase{"+0.00", 2, 0}, DecimalCase{" 1.25 ", 2, 125},
                      DecimalCase{"999999999999999999", 0, 999999999999999999},
                      DecimalCase{"9999999999999999.99", 2, 999999999999999999},
                      DecimalCase{"1000000000000000000", 0, std::nullopt},
                      DecimalCase{"99999999999999999.9", 2, std::nullopt}, DecimalCase{"1.234", 2, std::nullopt},
                      DecimalCase{"1e5", 0, std::nullopt}, DecimalCase{"", 0, std::nullopt},
                      DecimalCase{"-", 0, std::nullopt}, DecimalCase{"1.2.3", 2, std::nullopt},
                      // Signs, scale 0 and the widest scales, leading zeros, and the edges of 18 digits.
                      DecimalCase{"-0.01", 2, -1}, DecimalCase{"-12.5", 4, -125000}, DecimalCase{"-.5", 1, -5},
                      DecimalCase{"-999999999999999999", 0, -999999999999999999},
                      DecimalCase{"-1000000000000000000", 0, std::nullopt}, DecimalCase{"5.", 0, 5},
                      DecimalCase{"5.0", 0, std::nullopt}, DecimalCase{"0.999999999999999999", 18, 999999999999999999},
                      DecimalCase{"-0.000000000000000001", 18, -1}, DecimalCase{"1", 18, std::nullopt},
                      DecimalCase{"0", 38, 0}, DecimalCase{"0.5", 38, std::nullopt}, DecimalCase{"00012.30", 2, 1230},
                      DecimalCase{"-000.50", 2, -50}, DecimalCase{"0000000000000000000000000001", 0, 1},
                      DecimalCase{"922337203685477.5807", 4, std::nullopt}, DecimalCase{"- 5", 0, std::nullopt},
                      DecimalCase{"1 2", 0, std::nullopt}));

// One row of the timestamp table: calendar fields, nanoseconds, the expected tick count, and the
// text written back with 7 fractional digits.
struct TimestampCase {
    int year, month, day, hour, minute, second;
    std::uint32_t nanoseconds;
    std::int64_t ticks;
    QString text;
};

// Lets GoogleTest name a failing row by its text instead of dumping the struct's bytes.
void PrintTo(const TimestampCase& c, std::ostream* out)
{
    *out << c.text.toStdString();
}

class TimestampTicks : public ::testing::TestWithParam<TimestampCase> {};

TEST_P(TimestampTicks, CountsFromTheFirstDayAndReadBackAsText)
{
    const TimestampCase& c = GetParam();
    const std::int64_t ticks = timestampTicks(c.year, c.month, c.day, c.hour, c.minute, c.second, c.nanoseconds);
    EXPECT_EQ(ticks, c.ticks);
    // With 7 fractional digits each tick shows as the last digit, so this reads the tick count
    // back exactly.
    EXPECT_EQ(timestampText(ticks, 7), c.text);
}

// 0001-01-01 midnight is tick 0. 100 ns is one tick: 1970-01-01 plus 100 ns gives
// 621355968000000001, directly after 1969-12-31 23:59:59.9999999 at 621355967999999999.
// Nanoseconds below 100 are dropped, not rounded: 999'999'999 ns ends in …9999999. The leap days
// of 1600, 2000 and 2024 are counted, and 1900 is checked on 1 March because it has no 29
// February.
INSTANTIATE_TEST_SUITE_P(
    Table, TimestampTicks,
    ::testing::Values(TimestampCase{1, 1, 1, 0, 0, 0, 0, 0, u"0001-01-01 00:00:00.0000000"_s},
                      TimestampCase{1753, 1, 1, 0, 0, 0, 0, 552877920000000000, u"1753-01-01 00:00:00.0000000"_s},
                      TimestampCase{9999, 12, 31, 23, 59, 59, 997'000'000, 3155378975999970000,
                                    u"9999-12-31 23:59:59.9970000"_s},
                      TimestampCase{9999, 12, 31, 23, 59, 59, 999'999'999, 3155378975999999999,
                                    u"9999-12-31 23:59:59.9999999"_s},
                      TimestampCase{1600, 2, 29, 6, 30, 0, 0, 504646218000000000, u"1600-02-29 06:30:00.0000000"_s},
                      TimestampCase{2000, 2, 29, 12, 0, 0, 0, 630874224000000000, u"2000-02-29 12:00:00.0000000"_s},
                      TimestampCase{2024, 2, 29, 23, 59, 59, 500'000'000, 638448479995000000,
                                    u"2024-02-29 23:59:59.5000000"_s},
                      TimestampCase{1900, 3, 1, 0, 0, 0, 0, 599317056000000000, u"1900-03-01 00:00:00.0000000"_s},
                      TimestampCase{1969, 12, 31, 23, 59, 59, 999'999'900, 621355967999999999,
                                    u"1969-12-31 23:59:59.9999999"_s},
                      TimestampCase{1970, 1, 1, 0, 0, 0, 100, 621355968000000001, u"1970-01-01 00:00:00.0000001"_s},
                      TimestampCase{2024, 1, 31, 13, 45, 56, 123'456'789, 638423055561234567,
                                    u"2024-01-31 13:45:56.1234567"_s}));

// A date and its expected Julian day number, 0 where the date does not exist.
struct DayCase {
    int year, month, day;
    std::int32_t number;
};

class DayNumbers : public ::testing::TestWithParam<DayCase> {};

// Julian day numbers of the proleptic Gregorian calendar, 1 BC being year -1; a day that does not exist is 0.
TEST_P(DayNumbers, AreJulianDaysOrZeroForNoDay)
{
    const DayCase& c = GetParam();
    EXPECT_EQ(dayNumber(c.year, c.month, c.day), c.number) << c.year << '-' << c.month << '-' << c.day;
}

// 1970-01-01 is 2440588. 31 December of year -1 is 1721425, one day before 0001-01-01, so year 0
// does not exist and gives 0. 1582-10-05 exists in this calendar. 29 February of 1900, 2100 and
// 2023 gives 0, as do the 30th of February, the 31st of April, and months 0 and 13.
INSTANTIATE_TEST_SUITE_P(
    Table, DayNumbers,
    ::testing::Values(DayCase{1753, 1, 1, 2361331}, DayCase{9999, 12, 31, 5373484}, DayCase{1970, 1, 1, 2440588},
                      DayCase{1, 1, 1, 1721426}, DayCase{-1, 12, 31, 1721425}, DayCase{1582, 10, 5, 2299151},
                      DayCase{2000, 2, 29, 2451604}, DayCase{2100, 2, 28, 2488128}, DayCase{2100, 2, 29, 0},
                      DayCase{1900, 2, 29, 0}, DayCase{2023, 2, 29, 0}, DayCase{2024, 2, 30, 0}, DayCase{2024, 4, 31, 0},
                      DayCase{2024, 13, 1, 0}, DayCase{2024, 0, 1, 0}, DayCase{0, 1, 1, 0}));

TEST(ValueForms, WritesDecimalsExactlyWithTheirScale)
{
    // The units are padded to the scale: -5 at scale 2 gets a leading "0." and keeps its sign, 0
    // at scale 4 keeps four zeros, and scale 0 writes no point.
    EXPECT_EQ(decimalText(1250, 2), u"12.50"_s);
    EXPECT_EQ(decimalText(-5, 2), u"-0.05"_s);
    EXPECT_EQ(decimalText(0, 4), u"0.0000"_s);
    EXPECT_EQ(decimalText(42, 0), u"42"_s);
    EXPECT_EQ(decimalText(999999999999999999, 18), u"0.999999999999999999"_s);
}

TEST(ValueForms, WritesDateTimesInIsoFormWithTheColumnsFraction)
{
    const std::int64_t ticks = timestampTicks(2024, 1, 31, 13, 45, 56, 123'000'000);
    // The second argument sets the number of fractional digits, and 0 drops the point as well.
    EXPECT_EQ(timestampText(ticks, 3), u"2024-01-31 13:45:56.123"_s);
    EXPECT_EQ(timestampText(ticks, 0), u"2024-01-31 13:45:56"_s);
    EXPECT_EQ(timestampText(timestampTicks(1, 1, 1, 0, 0, 0, 100), 7), u"0001-01-01 00:00:00.0000001"_s);
    // The last time these tests use, 23:59:59.997, written with 3 digits.
    EXPECT_EQ(timestampText(timestampTicks(9999, 12, 31, 23, 59, 59, 997'000'000), 3), u"9999-12-31 23:59:59.997"_s);
    // timestampValue gives a QDateTime in UTC holding the same instant to the millisecond.
    EXPECT_EQ(timestampValue(ticks), QDateTime(QDate(2024, 1, 31), QTime(13, 45, 56, 123), Qt::UTC));
    // dayText turns a day number back into an ISO date.
    EXPECT_EQ(dayText(dayNumber(1753, 1, 1)), u"1753-01-01"_s);
}

TEST(ValueForms, WritesGuidsBytesAndDoubles)
{
    const Guid guid{0x6F9619FF, 0x8B86, 0xD011, {0xB4, 0x2D, 0x00, 0xC0, 0x4F, 0xC9, 0x64, 0xFF}};
    // guidText writes the fields in upper-case hex, grouped and braced.
    EXPECT_EQ(guidText(guid), u"{6F9619FF-8B86-D011-B42D-00C04FC964FF}"_s);
    // The QUuid is parsed from lower-case text, so the comparison is against the same value
    // whatever the case.
    EXPECT_EQ(guidValue(guid), QUuid(u"{6f9619ff-8b86-d011-b42d-00c04fc964ff}"_s));
    // hexText writes "0x" followed by upper-case digit pairs, and an empty array gives only the
    // prefix.
    EXPECT_EQ(hexText(QByteArray::fromHex("0102ff")), u"0x0102FF"_s);
    EXPECT_EQ(hexText(QByteArray()), u"0x"_s);
    // 0.1 comes out as "0.1" without binary tail digits, and large magnitudes switch to a signed
    // exponent.
    EXPECT_EQ(doubleText(0.1), u"0.1"_s);
    EXPECT_EQ(doubleText(-2.5), u"-2.5"_s);
    EXPECT_EQ(doubleText(1e300), u"1e+300"_s);
}

} // namespace
