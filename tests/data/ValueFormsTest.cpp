#include "data/ValueForms.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace data;

namespace {

struct DecimalCase {
    std::string text;
    int scale;
    std::optional<std::int64_t> units;
};

class DecimalParsing : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalParsing, GivesUnitsOfTheScaleOrNothing)
{
    EXPECT_EQ(decimalUnits(GetParam().text, GetParam().scale), GetParam().units) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecimalParsing,
    ::testing::Values(DecimalCase{"12.50", 2, 1250}, DecimalCase{"-12.5", 2, -1250}, DecimalCase{".5", 2, 50},
                      DecimalCase{"7", 3, 7000}, DecimalCase{"+0.00", 2, 0}, DecimalCase{" 1.25 ", 2, 125},
                      DecimalCase{"999999999999999999", 0, 999999999999999999},
                      DecimalCase{"9999999999999999.99", 2, 999999999999999999},
                      DecimalCase{"1000000000000000000", 0, std::nullopt},
                      DecimalCase{"99999999999999999.9", 2, std::nullopt}, DecimalCase{"1.234", 2, std::nullopt},
                      DecimalCase{"1e5", 0, std::nullopt}, DecimalCase{"", 0, std::nullopt},
                      DecimalCase{"-", 0, std::nullopt}, DecimalCase{"1.2.3", 2, std::nullopt}));

TEST(ValueForms, WritesDecimalsExactlyWithTheirScale)
{
    EXPECT_EQ(decimalText(1250, 2), u"12.50"_s);
    EXPECT_EQ(decimalText(-5, 2), u"-0.05"_s);
    EXPECT_EQ(decimalText(0, 4), u"0.0000"_s);
    EXPECT_EQ(decimalText(42, 0), u"42"_s);
    EXPECT_EQ(decimalText(999999999999999999, 18), u"0.999999999999999999"_s);
}

TEST(ValueForms, WritesDateTimesInIsoFormWithTheColumnsFraction)
{
    const std::int64_t ticks = timestampTicks(2024, 1, 31, 13, 45, 56, 123'000'000);
    EXPECT_EQ(timestampText(ticks, 3), u"2024-01-31 13:45:56.123"_s);
    EXPECT_EQ(timestampText(ticks, 0), u"2024-01-31 13:45:56"_s);
    EXPECT_EQ(timestampText(timestampTicks(1, 1, 1, 0, 0, 0, 100), 7), u"0001-01-01 00:00:00.0000001"_s);
    EXPECT_EQ(timestampText(timestampTicks(9999, 12, 31, 23, 59, 59, 997'000'000), 3), u"9999-12-31 23:59:59.997"_s);
    EXPECT_EQ(timestampValue(ticks), QDateTime(QDate(2024, 1, 31), QTime(13, 45, 56, 123), Qt::UTC));
    EXPECT_EQ(dayText(dayNumber(1753, 1, 1)), u"1753-01-01"_s);
}

TEST(ValueForms, WritesGuidsBytesAndDoubles)
{
    const Guid guid{0x6F9619FF, 0x8B86, 0xD011, {0xB4, 0x2D, 0x00, 0xC0, 0x4F, 0xC9, 0x64, 0xFF}};
    EXPECT_EQ(guidText(guid), u"{6F9619FF-8B86-D011-B42D-00C04FC964FF}"_s);
    EXPECT_EQ(guidValue(guid), QUuid(u"{6f9619ff-8b86-d011-b42d-00c04fc964ff}"_s));
    EXPECT_EQ(hexText(QByteArray::fromHex("0102ff")), u"0x0102FF"_s);
    EXPECT_EQ(hexText(QByteArray()), u"0x"_s);
    EXPECT_EQ(doubleText(0.1), u"0.1"_s);
    EXPECT_EQ(doubleText(-2.5), u"-2.5"_s);
    EXPECT_EQ(doubleText(1e300), u"1e+300"_s);
}

} // namespace
