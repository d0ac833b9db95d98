/*
 * Checks that the program's title comes from its executable path. The folder and only the last
 * extension are dropped, and every character after the first is lower-cased while the first keeps
 * its case. The second test pins the title of this test binary, which the guard tests also expect
 * as the error box caption.
 */
#include "app/ApplicationTitle.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One executable path and the title expected for it, both as UTF-8 literals so that non-Latin
// names can be listed.
struct TitleCase {
    const char* path;
    const char* title;
};

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, IsFileNameWithoutFolderAndExtensionLowerCasedAfterFirstLetter)
{
    EXPECT_EQ(app::titleFromExecutablePath(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().title));
}

// Only the last extension goes, so "archive.TAR.gz" keeps ".tar", lower-cased like everything
// after the first "a". "QA.EXE" becomes "Qa", and "Korvel-QA" keeps only its capital K.
INSTANTIATE_TEST_SUITE_P(Paths, ApplicationTitleTest,
                         ::testing::Values(TitleCase{"/usr/bin/korvel-qa", "korvel-qa"},
                                           TitleCase{"/opt/KORVEL/Korvel-QA", "Korvel-qa"},
                                           TitleCase{"/tmp/Project1.exe", "Project1"},
                                           TitleCase{"C:/tools/QA.EXE", "Qa"},
                                           TitleCase{"/tmp/archive.TAR.gz", "archive.tar"},
                                           TitleCase{"Запрос.bin", "Запрос"}));

TEST(ApplicationTitle, OfTheRunningTestProgram)
{
    // Holds only while the test executable is named app_test.
    EXPECT_EQ(app::applicationTitle(), QStringLiteral("app_test"));
}

} // namespace
