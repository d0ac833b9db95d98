/*
 * Checks how a filter of alternating description and pattern fields separated by '|' becomes Qt
 * name filters. Each pair turns into "description (patterns)", and pairs are joined with ";;".
 */
#include "app/FileFilter.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

struct FilterCase {
    QString filter;
    QString qtFilters;
};

class FileFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, BecomesTheDialogsNameFilters)
{
    EXPECT_EQ(app::qtNameFilters(GetParam().filter), GetParam().qtFilters);
}

// ';' between patterns becomes a space, "*.*" becomes "*", and a null filter gives a null result.
INSTANTIATE_TEST_SUITE_P(Cases, FileFilterTest, ::testing::Values(
    FilterCase{u"*.*|*.*"_s, u"*.* (*)"_s},
    FilterCase{u"HTML|HTML"_s, u"HTML (HTML)"_s},
    FilterCase{u"SQL files|*.sql;*.txt|All|*.*"_s, u"SQL files (*.sql *.txt);;All (*)"_s},
    FilterCase{QString(), QString()}));

} // namespace
