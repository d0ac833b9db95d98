/*
 * Checks data::uniqueFieldNames against a table of column-name lists. Names already unique pass
 * through unchanged, and an empty name becomes COLUMN followed by a number. A repeated name gets
 * the first suffix _1, _2 and so on that no other name in the list uses.
 */
#include "data/FieldNames.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct NamesCase {
    QStringList columns;
    QStringList fields;
};

class FieldNaming : public ::testing::TestWithParam<NamesCase> {};

TEST_P(FieldNaming, NamesUnnamedAndRepeatedColumnsWithTheFirstFreeNumber)
{
    EXPECT_EQ(data::uniqueFieldNames(GetParam().columns), GetParam().fields);
}

// Name and NAME show that repeats are found without regard to case; x%1 comes back literally with
// _1 appended, and a_1 already in the list pushes the second repeat of a to a_2.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldNaming,
    ::testing::Values(NamesCase{{u"a"_s, u"b"_s}, {u"a"_s, u"b"_s}},
                      NamesCase{{u""_s, u""_s}, {u"COLUMN1"_s, u"COLUMN2"_s}},
                      NamesCase{{u"a"_s, u"a"_s, u"a"_s}, {u"a"_s, u"a_1"_s, u"a_2"_s}},
                      NamesCase{{u"a"_s, u"a_1"_s, u"a"_s}, {u"a"_s, u"a_1"_s, u"a_2"_s}},
                      NamesCase{{u"COLUMN1"_s, u""_s}, {u"COLUMN1"_s, u"COLUMN2"_s}},
                      NamesCase{{u""_s, u"COLUMN1"_s}, {u"COLUMN1"_s, u"COLUMN1_1"_s}},
                      NamesCase{{u"Name"_s, u"NAME"_s}, {u"Name"_s, u"NAME_1"_s}},
                      NamesCase{{u"x%1"_s, u"x%1"_s}, {u"x%1"_s, u"x%1_1"_s}},
                      NamesCase{{u"Имя"_s, u"Имя"_s}, {u"Имя"_s, u"Имя_1"_s}}));

} // namespace
