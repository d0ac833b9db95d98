/*
 * Table tests for settings::StrToInt. It accepts leading spaces, one optional sign, leading zeros,
 * and hex written with "$" or "0x" in either case, across the whole 32-bit range. Anything else
 * must throw an app::Exception whose message quotes the text. errorOf returns "(no error)" when
 * nothing is thrown, so an accepted string in the reject table fails its comparison.
 */
#include "settings/StrToInt.h"

#include "support/FreshConfigFolder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(StrToInt, ConvertsWhatTheRuleAllows)
{
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int. "-$80000000" is accepted while "$80000000" is rejected, so the range check depends on
    // the sign.
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("0"), 0},
        {QStringLiteral("693"), 693},
        {QStringLiteral("  12"), 12},
        {QStringLiteral("+7"), 7},
        {QStringLiteral("-25"), -25},
        {QStringLiteral("-0"), 0},
        {QStringLiteral("007"), 7},
        {QStringLiteral("2147483647"), 2147483647},
        {QStringLiteral("-2147483648"), -2147483647 - 1},
        {QStringLiteral("000000000000002147483647"), 2147483647},
        {QStringLiteral("$1F"), 31},
        {QStringLiteral("$1f"), 31},
        {QStringLiteral("0x1f"), 31},
        {QStringLiteral("0X1F"), 31},
        {QStringLiteral(" -$10"), -16},
        {QStringLiteral("+0x10"), 16},
        {QStringLiteral("$7FFFFFFF"), 2147483647},
        {QStringLiteral("-$80000000"), -2147483647 - 1},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(settings::StrToInt(text), value);
    }
}

TEST(StrToInt, RejectsEverythingElse)
{
    // Only leading spaces are allowed: a tab, any trailing space and fullwidth digits all fail.
    // Length alone does not decide overflow, because a 24-character zero-padded maximum passes
    // while a 20-digit value fails.
    const QString cases[] = {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("12 "),
        QStringLiteral("1 2"),
        QStringLiteral("\t12"),
        QStringLiteral("1.5"),
        QStringLiteral("1e3"),
        QStringLiteral("abc"),
        QStringLiteral("-"),
        QStringLiteral("+-1"),
        QStringLiteral("- 1"),
        QStringLiteral("$"),
        QStringLiteral("0x"),
        QStringLiteral("$G"),
        QStringLiteral("0x1F "),
        QStringLiteral("x1F"),
        QStringLiteral("2147483648"),
        QStringLiteral("-2147483649"),
        QStringLiteral("99999999999999999999"),
        QStringLiteral("$80000000"),
        QStringLiteral("$FFFFFFFF"),
        QStringLiteral("１２"),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        // The expected message uses arg(text), so a null QString is expected as '' in quotes.
        EXPECT_EQ(errorOf([&] { settings::StrToInt(text); }),
                  QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

// The message keeps the text exactly as given, leading space included.
TEST(StrToInt, NamesTheTextInItsError)
{
    EXPECT_EQ(errorOf([] { settings::StrToInt(QStringLiteral(" 12px")); }),
              QStringLiteral("' 12px' is not a valid integer value"));
}

} // namespace
