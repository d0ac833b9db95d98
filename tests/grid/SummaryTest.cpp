/*
 * Checks that grid::summaryText sums and averages decimal values exactly, feeding the same kinds
 * of cases once as decimal text and once as binary doubles. Each case is a named row of a
 * parameterized suite, and that name becomes the test's name in the report.
 */
#include "grid/Summary.h"

#include <QVariant>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Sums and averages show the digits the values hold, without the binary rounding noise of adding them up,
// whether the values come as exact decimal text or as binary numbers.
struct DecimalSummaryCase {
    const char* name;
    grid::TSummaryType type;
    std::vector<QVariant> values;
    QString expected;
};

// Makes gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const DecimalSummaryCase& summary, std::ostream* out)
{
    *out << summary.name;
}

class DecimalSummary : public ::testing::TestWithParam<DecimalSummaryCase> {};

TEST_P(DecimalSummary, ShowsTheDigitsOfTheValues)
{
    // Each shown value pairs the raw value with its own toString text, so the text and the value
    // always agree.
    std::vector<grid::ShownValue> shown;
    for (const QVariant& value : GetParam().values)
        shown.push_back({value, value.toString()});
    EXPECT_EQ(grid::summaryText(GetParam().type, {}, true, shown), GetParam().expected);
}

// Worked numbers: 0.1 + 0.2 as doubles is 0.30000000000000004 but must show 0.3; 12345678901.23 +
// 0.77 is 12345678902.00, shown without trailing zeros; 0.70 / 3 shows 15 digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalSummary,
    ::testing::Values(DecimalSummaryCase{"TenthsAddUp", grid::cstSum, {u"0.10"_s, u"0.20"_s}, u"0.3"_s},
                      DecimalSummaryCase{"MoneyAddsUp", grid::cstSum, {u"19.99"_s, u"0.01"_s, u"1.10"_s}, u"21.1"_s},
                      DecimalSummaryCase{"NegativesCancel", grid::cstSum, {u"-0.10"_s, u"0.30"_s, u"-0.20"_s}, u"0"_s},
                      DecimalSummaryCase{"AverageOfThirds", grid::cstAvg, {u"0.10"_s, u"0.20"_s, u"0.40"_s},
                                         u"0.233333333333333"_s},
                      DecimalSummaryCase{"BinaryTenthsAddUp", grid::cstSum, {0.1, 0.2}, u"0.3"_s},
                      DecimalSummaryCase{"BinaryNegativesCancel", grid::cstSum, {-0.1, 0.3, -0.2}, u"0"_s},
                      DecimalSummaryCase{"TinyBinaryValues", grid::cstSum, {1e-20, 2e-20}, u"0.00000000000000000003"_s},
                      DecimalSummaryCase{"LargeMoney", grid::cstSum, {u"12345678901.23"_s, u"0.77"_s},
                                         u"12345678902"_s}),
    [](const ::testing::TestParamInfo<DecimalSummaryCase>& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
