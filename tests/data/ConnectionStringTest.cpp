/*
 * Checks the connection-string parser. It splits keyword=value pairs at semicolons outside quotes
 * and trims spaces around keywords and values. It unquotes values written in single or double
 * quotes, where a doubled quote stands for one, and records each value's span in the original
 * text. Malformed text raises a database error naming the problem and its position but never a
 * value. Lookup ignores keyword case and takes the last occurrence. Rewriting hands every value to
 * a callback and replaces only the written spans.
 */
#include "data/ConnectionString.h"
#include "data/EDatabaseError.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using data::ConnectionString;
using namespace Qt::StringLiterals;

namespace {

// The spans are checked against the original text, so a quoted value's span includes its quotes.
struct PairCase {
    QString text;
    // keyword, value, the value's span as written
    std::vector<std::array<QString, 3>> pairs;
};

class ConnectionStringPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(ConnectionStringPairs, ReadsKeywordsValuesAndSpans)
{
    const PairCase& c = GetParam();
    const ConnectionString parsed(c.text);
    ASSERT_EQ(parsed.pairs().size(), c.pairs.size());
    for (std::size_t i = 0; i < c.pairs.size(); ++i) {
        const auto& pair = parsed.pairs()[i];
        EXPECT_EQ(pair.keyword, c.pairs[i][0]);
        EXPECT_EQ(pair.value, c.pairs[i][1]);
        // An empty value, as in "Password=;", has an empty span.
        EXPECT_EQ(c.text.mid(pair.valueStart, pair.valueLength), c.pairs[i][2]);
    }
}

// Only the first '=' separates, so "A=x=y" has the value "x=y". A quote only counts at the start
// of a value, so "A=it's" stays as written. Empty pairs between semicolons are skipped, and inner
// spaces such as "srv , 1433" survive trimming. A quoted value may itself contain '=' and ';'.
INSTANTIATE_TEST_SUITE_P(
    Table, ConnectionStringPairs,
    ::testing::Values(
        PairCase{u""_s, {}},
        PairCase{u"Provider=SQLOLEDB.1;Password=x;User ID=sa"_s,
                 {{u"Provider"_s, u"SQLOLEDB.1"_s, u"SQLOLEDB.1"_s},
                  {u"Password"_s, u"x"_s, u"x"_s},
                  {u"User ID"_s, u"sa"_s, u"sa"_s}}},
        PairCase{u"  Data Source = srv , 1433 ;"_s, {{u"Data Source"_s, u"srv , 1433"_s, u"srv , 1433"_s}}},
        PairCase{u"Password=\"a;b\";X=1"_s,
                 {{u"Password"_s, u"a;b"_s, u"\"a;b\""_s}, {u"X"_s, u"1"_s, u"1"_s}}},
        PairCase{u"Password='it''s'"_s, {{u"Password"_s, u"it's"_s, u"'it''s'"_s}}},
        PairCase{u"Password=\"say \"\"hi\"\"\""_s, {{u"Password"_s, u"say \"hi\""_s, u"\"say \"\"hi\"\"\""_s}}},
        PairCase{u"Password='a\"b'"_s, {{u"Password"_s, u"a\"b"_s, u"'a\"b'"_s}}},
        PairCase{u"Password=;Integrated Security=SSPI"_s,
                 {{u"Password"_s, u""_s, u""_s}, {u"Integrated Security"_s, u"SSPI"_s, u"SSPI"_s}}},
        PairCase{u";;A=1;;"_s, {{u"A"_s, u"1"_s, u"1"_s}}},
        PairCase{u"A=x=y"_s, {{u"A"_s, u"x=y"_s, u"x=y"_s}}},
        PairCase{u"A=it's"_s, {{u"A"_s, u"it's"_s, u"it's"_s}}},
        PairCase{u"Extended Properties=\"Driver=SQLite3;Database=/tmp/a b.db\""_s,
                 {{u"Extended Properties"_s, u"Driver=SQLite3;Database=/tmp/a b.db"_s,
                   u"\"Driver=SQLite3;Database=/tmp/a b.db\""_s}}},
        PairCase{u"Пароль=секрет"_s, {{u"Пароль"_s, u"секрет"_s, u"секрет"_s}}}));

struct MalformedCase {
    QString text;
    QString problem;
};

class MalformedConnectionString : public ::testing::TestWithParam<MalformedCase> {};

// Every malformed case holds the word "secret" in a value position, so the second check shows that
// no value leaks into the message.
TEST_P(MalformedConnectionString, FailsNamingTheProblemWithoutTheValue)
{
    try {
        ConnectionString parsed(GetParam().text);
        FAIL() << "no error";
    } catch (const data::EDatabaseError& error) {
        EXPECT_EQ(error.message(),
                  u"The connection string is not well formed: "_s
                      + GetParam().problem);
        EXPECT_FALSE(error.message().contains(u"secret"_s));
    }
}

// Positions count characters from 1. In "Provider=SQLOLEDB;secret" the bad pair begins at index 18
// and is reported as 19, and in "Password=secret;word;A=1" index 16 is reported as 17. Anything
// other than the separator right after a closing quote is an error.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedConnectionString,
    ::testing::Values(
        MalformedCase{u"Password=\"secret;User ID=sa"_s, u"the value of \"Password\" has no closing quote"_s},
        MalformedCase{u"Password='secret"_s, u"the value of \"Password\" has no closing quote"_s},
        MalformedCase{u"Provider=SQLOLEDB;secret"_s, u"the pair at character 19 has no \"=\""_s},
        MalformedCase{u"Provider=SQLOLEDB;=secret"_s, u"the pair at character 19 has no keyword"_s},
        MalformedCase{u"Password=secret;word;A=1"_s, u"the pair at character 17 has no \"=\""_s},
        MalformedCase{u"Password=\"secret\"x;A=1"_s, u"unexpected text after the quoted value of \"Password\""_s}));

// "user id" appears twice, and the later value "b" wins, found here under different capitals. A
// keyword never given has no value at all, not an empty one.
TEST(ConnectionString, LooksKeywordsUpWithoutRegardToCaseAndTakesTheLast)
{
    const ConnectionString parsed(u"user id=a; USER ID = b ;Password=c"_s);
    EXPECT_EQ(parsed.value(u"User ID"_s), u"b"_s);
    EXPECT_EQ(parsed.value(u"PASSWORD"_s), u"c"_s);
    EXPECT_FALSE(parsed.value(u"Initial Catalog"_s).has_value());
}

struct ReplaceCase {
    QString text;
    QString expected;
};

class ReplacePasswordValue : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplacePasswordValue, KeepsEverythingElseByteForByte)
{
    // The callback gets each pair and its value exactly as written, quotes included. What it
    // returns replaces just that span, while separators, spacing and other pairs are copied
    // unchanged.
    const QString rewritten = ConnectionString(GetParam().text).withValuesRewritten(
        [](const data::ConnectionStringPair& pair, const QString& written) {
            return pair.keyword.compare(u"Password"_s, Qt::CaseInsensitive) == 0 ? u"***"_s : written;
        });
    EXPECT_EQ(rewritten, GetParam().expected);
}

// "Password = \"a;b\" ;" becomes "Password = *** ;", so the quotes go with the span and the
// surrounding spaces stay. An empty value still receives "***", and a string with no password
// keyword comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplacePasswordValue,
    ::testing::Values(
        ReplaceCase{u"Provider=SQLOLEDB.1;Password=x;User ID=sa"_s, u"Provider=SQLOLEDB.1;Password=***;User ID=sa"_s},
        ReplaceCase{u"Password = \"a;b\" ;PASSWORD=z"_s, u"Password = *** ;PASSWORD=***"_s},
        ReplaceCase{u"password=;x=1"_s, u"password=***;x=1"_s},
        ReplaceCase{u"Integrated Security=SSPI;Data Source=srv"_s, u"Integrated Security=SSPI;Data Source=srv"_s}));

} // namespace
