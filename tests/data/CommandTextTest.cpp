/*
 * Checks the text helpers applied to a command. One splits it into lines and joins them with CR
 * LF. One replaces :name parameters with ? outside quotes and collects the names. One escapes
 * colons so that parsing returns the command unchanged, and the others tell whether a query
 * combines others with a set operator and whether a command names a given table. Every helper is
 * driven by a table of inputs and expected results, and escaping is checked by running the parser
 * over its output.
 */
#include "data/CommandText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct LinesCase {
    QString text;
    QStringList lines;
    QString command;
};

class LineSplitting : public ::testing::TestWithParam<LinesCase> {};

// Both steps are checked in one test, so each row pins the split and the joined command together.
TEST_P(LineSplitting, SplitsAtEveryLineBreakAndEndsEachLineWithCrLf)
{
    const QStringList lines = data::splitLines(GetParam().text);
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(data::joinLines(lines), GetParam().command);
}

// A lone CR, a lone LF and a CR LF each end one line. A break at the very end adds no empty line,
// so "a\r\n" is one line while "a\n\r" is two. Every joined line, the last included, ends in CR
// LF, and empty text gives no lines and an empty command.
INSTANTIATE_TEST_SUITE_P(
    Table, LineSplitting,
    ::testing::Values(LinesCase{u""_s, {}, u""_s},
                      LinesCase{u"select 1"_s, {u"select 1"_s}, u"select 1\r\n"_s},
                      LinesCase{u"a\rb\nc\r\nd"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}, u"a\r\nb\r\nc\r\nd\r\n"_s},
                      LinesCase{u"a\r\n"_s, {u"a"_s}, u"a\r\n"_s},
                      LinesCase{u"a\n\nb"_s, {u"a"_s, u""_s, u"b"_s}, u"a\r\n\r\nb\r\n"_s},
                      LinesCase{u"a\n\r"_s, {u"a"_s, u""_s}, u"a\r\n\r\n"_s},
                      LinesCase{u"\r\n"_s, {u""_s}, u"\r\n"_s}));

// sent is the text with each parameter replaced by ?, and names holds the parameter names in order
// of appearance, repeats and empty names included.
struct ParameterCase {
    QString text;
    QString sent;
    QStringList names;
};

class ParameterParsing : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(ParameterParsing, ReplacesNamesOutsideQuotes)
{
    const data::ParsedCommand parsed = data::parseParameters(GetParam().text);
    EXPECT_EQ(parsed.text, GetParam().sent);
    EXPECT_EQ(parsed.parameterNames, GetParam().names);
}

// A name runs from its colon to a space, comma, semicolon, closing parenthesis, CR or LF. A tab or
// '+' stays inside it, so "select :a+1" sends just "select ?". Text in ', " or ` quotes is
// skipped, with '' staying inside a literal, yet in "select 'it\":x" the x is still taken. A
// doubled colon is sent as one colon and starts no name, so ":::a" gives ":?". A bare colon yields
// an empty name, and square brackets do not quote, so "[a:b]" yields "b]".
INSTANTIATE_TEST_SUITE_P(
    Table, ParameterParsing,
    ::testing::Values(
        ParameterCase{u"select 1"_s, u"select 1"_s, {}},
        ParameterCase{u"select * from t where id = :id"_s, u"select * from t where id = ?"_s, {u"id"_s}},
        ParameterCase{u"select :a,:b)x"_s, u"select ?,?)x"_s, {u"a"_s, u"b"_s}},
        ParameterCase{u"select :a;:b\r\n:c\nd"_s, u"select ?;?\r\n?\nd"_s, {u"a"_s, u"b"_s, u"c"_s}},
        ParameterCase{u"select :a\tb c"_s, u"select ? c"_s, {u"a\tb"_s}},
        ParameterCase{u"select :a+1"_s, u"select ?"_s, {u"a+1"_s}},
        ParameterCase{u"select ':a'"_s, u"select ':a'"_s, {}},
        ParameterCase{u"select \":a\""_s, u"select \":a\""_s, {}},
        ParameterCase{u"select `:a`"_s, u"select `:a`"_s, {}},
        ParameterCase{u"select 'it\":x"_s, u"select 'it\"?"_s, {u"x"_s}},
        ParameterCase{u"select 'a''b' + :x"_s, u"select 'a''b' + ?"_s, {u"x"_s}},
        ParameterCase{u"select 1::int"_s, u"select 1:int"_s, {}},
        ParameterCase{u"select '1::2'"_s, u"select '1::2'"_s, {}},
        ParameterCase{u"select ::a"_s, u"select :a"_s, {}},
        ParameterCase{u"select :::a"_s, u"select :?"_s, {u"a"_s}},
        ParameterCase{u"select : x"_s, u"select ? x"_s, {u""_s}},
        ParameterCase{u"select x:"_s, u"select x?"_s, {u""_s}},
        ParameterCase{u"use [a:b]"_s, u"use [a?"_s, {u"b]"_s}},
        ParameterCase{u"select 'Привет' as :имя"_s, u"select 'Привет' as ?"_s, {u"имя"_s}}));

struct EscapeCase {
    QString command;
    QString escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* out)
{
    *out << c.command.toStdString();
}

class ParameterEscaping : public ::testing::TestWithParam<EscapeCase> {};

// The round trip is the real rule: whatever the escaper outputs, parsing it must give back the
// original command and find no parameters.
TEST_P(ParameterEscaping, DoublesTheColonsThatParsingWouldTakeAndParsingGivesTheCommandBack)
{
    const QString escaped = data::escapeForParameterParsing(GetParam().command);
    EXPECT_EQ(escaped, GetParam().escaped);
    const data::ParsedCommand parsed = data::parseParameters(escaped);
    EXPECT_EQ(parsed.text, GetParam().command);
    EXPECT_TRUE(parsed.parameterNames.isEmpty());
}

// Colons inside the listed ' literals stay single, as the parser skips them. Those in brackets are
// doubled, as in "[a:b]". The escaper reads quotes as the parser does, so "'a\":b', 'c:d'" gets
// both colons doubled. After a ` that is never closed nothing is doubled, while "[x`y`:z]" is.
INSTANTIATE_TEST_SUITE_P(
    Table, ParameterEscaping,
    ::testing::Values(EscapeCase{u""_s, u""_s},
                      EscapeCase{u"use [a:b]"_s, u"use [a::b]"_s},
                      EscapeCase{u"use [a::b:]"_s, u"use [a::::b::]"_s},
                      EscapeCase{u"exec p 'a:b', 'c'"_s, u"exec p 'a:b', 'c'"_s},
                      EscapeCase{u"exec p 'it''s:x'"_s, u"exec p 'it''s:x'"_s},
                      EscapeCase{u"exec p 'a\":b', 'c:d'"_s, u"exec p 'a\"::b', 'c::d'"_s},
                      EscapeCase{u"select * from [x`y:z]"_s, u"select * from [x`y:z]"_s},
                      EscapeCase{u"select * from [x`y]:z"_s, u"select * from [x`y]:z"_s},
                      EscapeCase{u"select * from [x`y`:z]"_s, u"select * from [x`y`::z]"_s}));

// A command and whether it is expected to count as combining queries.
struct CombinedCase {
    QString text;
    bool combines;
};

void PrintTo(const CombinedCase& c, std::ostream* out)
{
    *out << c.text.toStdString();
}

class CombinedQueries : public ::testing::TestWithParam<CombinedCase> {};

TEST_P(CombinedQueries, AreToldByTheirSetOperatorOutsideQuotesAndComments)
{
    EXPECT_EQ(data::combinesQueries(GetParam().text), GetParam().combines) << GetParam().text.toStdString();
}

// A set operator counts only as a whole word, in any case, across line breaks and right next to
// parentheses. Inside quotes, brackets and line or block comments it does not count, nor do words
// that merely contain one, such as "reunion", "union_id" and "exceptions".
INSTANTIATE_TEST_SUITE_P(
    Table, CombinedQueries,
    ::testing::Values(CombinedCase{u"select a from t union select a from u"_s, true},
                      CombinedCase{u"select a from t\r\nUNION ALL\r\nselect a from u"_s, true},
                      CombinedCase{u"select a from t Except select a from u"_s, true},
                      CombinedCase{u"(select a from t)intersect(select a from u)"_s, true},
                      CombinedCase{u"select a from t"_s, false},
                      CombinedCase{u"select 'union' from t"_s, false},
                      CombinedCase{u"select [union] from t"_s, false},
                      CombinedCase{u"select a from t -- union\r\n"_s, false},
                      CombinedCase{u"select a /* except */ from t"_s, false},
                      CombinedCase{u"select reunion, union_id, exceptions from t"_s, false},
                      CombinedCase{u"select a from t where b = 'x' union select a from u where b = 'y'"_s, true}));

// The table name is given lower-case, and matching ignores case, Cyrillic letters included.
struct TableNameCase {
    QString text;
    QString table;
    bool named;
};

void PrintTo(const TableNameCase& c, std::ostream* out)
{
    *out << c.text.toStdString() << " / " << c.table.toStdString();
}

class TableNames : public ::testing::TestWithParam<TableNameCase> {};

TEST_P(TableNames, AreFoundBareOrQuotedOutsideLiteralsAndComments)
{
    EXPECT_EQ(data::namesTable(GetParam().text, GetParam().table), GetParam().named);
}

// The name may follow a schema prefix or stand in brackets, double quotes or backquotes, with a
// closing quote doubled inside. Only the whole identifier matches, so "tt", "t_2", "t2" and "[t
// v]" do not. Mentions in literals or comments do not count, and empty text names nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, TableNames,
    ::testing::Values(TableNameCase{u"select * from t"_s, u"t"_s, true},
                      TableNameCase{u"select * from T where 1 = 1"_s, u"t"_s, true},
                      TableNameCase{u"select * from main.t"_s, u"t"_s, true},
                      TableNameCase{u"select * from [main].[Order Lines]"_s, u"order lines"_s, true},
                      TableNameCase{u"select * from \"my\"\"t\""_s, u"my\"t"_s, true},
                      TableNameCase{u"select * from `t`"_s, u"t"_s, true},
                      TableNameCase{u"select * from [a]]b]"_s, u"a]b"_s, true},
                      TableNameCase{u"select * from dbo.Люди"_s, u"люди"_s, true},
                      TableNameCase{u"select * from v"_s, u"t"_s, false},
                      TableNameCase{u"select * from tt, t_2, t2"_s, u"t"_s, false},
                      TableNameCase{u"select 't' from v"_s, u"t"_s, false},
                      TableNameCase{u"select * from v -- t\r\n"_s, u"t"_s, false},
                      TableNameCase{u"select * /* from t */ from v"_s, u"t"_s, false},
                      TableNameCase{u"select * from [t v]"_s, u"t"_s, false},
                      TableNameCase{u""_s, u"t"_s, false}));

} // namespace
