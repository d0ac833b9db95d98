/*
 * Checks the reader that splits an ODBC connection string into attributes, each a keyword plus the
 * start and length of its value in the original text. Also checks the test for a password keyword.
 */
#include "data/OdbcAttributes.h"
#include "support/QtPrinters.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct AttributesCase {
    QString text;
    QStringList keywordsAndValues; // keyword, then the value as written, for each attribute
};

class OdbcAttributes : public ::testing::TestWithParam<AttributesCase> {};

TEST_P(OdbcAttributes, AreReadWithTheirValuesAsWritten)
{
    QStringList read;
    // Values are cut from the original text, so braces and doubled closing braces stay exactly as
    // written.
    for (const data::OdbcAttribute& attribute : data::readOdbcAttributes(GetParam().text))
        read << attribute.keyword << GetParam().text.mid(attribute.valueStart, attribute.valueLength);
    EXPECT_EQ(read, GetParam().keywordsAndValues);
}

// Spaces around keyword and value are dropped. Parts without "=" and empty parts are skipped, and
// an unclosed brace runs to the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Table, OdbcAttributes,
    ::testing::Values(AttributesCase{u""_s, {}},
                      AttributesCase{u"DSN=shop"_s, {u"DSN"_s, u"shop"_s}},
                      AttributesCase{u"Driver={SQLite3};Database=/tmp/a.db;"_s,
                                     {u"Driver"_s, u"{SQLite3}"_s, u"Database"_s, u"/tmp/a.db"_s}},
                      AttributesCase{u" PWD = {a;b}}c} ;UID=u"_s, {u"PWD"_s, u"{a;b}}c}"_s, u"UID"_s, u"u"_s}},
                      AttributesCase{u"junk;;pwd=;x=1"_s, {u"pwd"_s, u""_s, u"x"_s, u"1"_s}},
                      AttributesCase{u"PWD={never closed;UID=u"_s, {u"PWD"_s, u"{never closed;UID=u"_s}}));

TEST(OdbcPassword, IsFoundUnderEitherKeywordInAnyCase)
{
    EXPECT_TRUE(data::holdsOdbcPassword(u"DSN=a;pwd=x"_s));
    EXPECT_TRUE(data::holdsOdbcPassword(u"DSN=a;PASSWORD={x}"_s));
    // PWD inside a braced value is not a keyword, so it does not count.
    EXPECT_FALSE(data::holdsOdbcPassword(u"DSN=a;Database={PWD=x}"_s));
    EXPECT_FALSE(data::holdsOdbcPassword(u"DSN=a;Trusted_Connection=yes"_s));
}

} // namespace
