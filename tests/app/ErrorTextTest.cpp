/*
 * Checks the text an error box shows for a message. A full stop is appended only when the message
 * is non-empty and its last character's code sorts above that of the full stop; otherwise the
 * message is shown unchanged.
 */
#include "app/ErrorText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A raw message and the text the box is expected to show for it.
struct ErrorTextCase {
    const char* message;
    const char* shown;
};

class ErrorTextTest : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(ErrorTextTest, AddsFullStopOnlyAfterCharactersSortingAboveIt)
{
    EXPECT_EQ(app::errorBoxText(QString::fromUtf8(GetParam().message)), QString::fromUtf8(GetParam().shown));
}

// '?', '/', '7' and Cyrillic letters sort above '.', so "Really?", "path/", "count 7" and "ошибка"
// gain a stop. '!', '-', ',', ')', the single quote and the newline sort below it, and a final '.'
// equals it, so those messages stay as they are. An empty message stays empty.
INSTANTIATE_TEST_SUITE_P(Texts, ErrorTextTest,
                         ::testing::Values(ErrorTextCase{"", ""},
                                           ErrorTextCase{"Invalid data type for 'A'", "Invalid data type for 'A'"},
                                           ErrorTextCase{"Login failed", "Login failed."},
                                           ErrorTextCase{"Done.", "Done."},
                                           ErrorTextCase{"Really?", "Really?."},
                                           ErrorTextCase{"Stop!", "Stop!"},
                                           ErrorTextCase{"a-", "a-"},
                                           ErrorTextCase{"a,", "a,"},
                                           ErrorTextCase{"path/", "path/."},
                                           ErrorTextCase{"count 7", "count 7."},
                                           ErrorTextCase{"(x)", "(x)"},
                                           ErrorTextCase{"line\n", "line\n"},
                                           ErrorTextCase{"ошибка", "ошибка."}));

} // namespace
