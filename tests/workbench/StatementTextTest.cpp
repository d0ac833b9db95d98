/*
 * Checks trimmedStatement on a table of strings: it drops every character up to the blank, control
 * characters included, from both ends and leaves the inside untouched.
 */
#include "StatementText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct TrimCase {
    const char* text;
    const char* trimmed;
};

class StatementTextTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(StatementTextTest, RemovesCharactersUpToTheBlankAtBothEndsOnly)
{
    EXPECT_EQ(trimmedStatement(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().trimmed));
}

// \x0b and \x0c are trimmed as controls, while the two-byte UTF-8 character and \x7f lie above the
// blank and stay.
INSTANTIATE_TEST_SUITE_P(Texts, StatementTextTest,
                         ::testing::Values(TrimCase{"", ""}, TrimCase{" \t\r\n\x01\x1f ", ""},
                                           TrimCase{"\r\n  select 1 \t\r\n", "select 1"},
                                           TrimCase{"select\r\n 1", "select\r\n 1"},
                                           TrimCase{"\x0bзапрос\x0c", "запрос"},
                                           TrimCase{"\xc2\xa0select 1\xc2\xa0", "\xc2\xa0select 1\xc2\xa0"},
                                           TrimCase{"\x7f", "\x7f"}));

} // namespace
