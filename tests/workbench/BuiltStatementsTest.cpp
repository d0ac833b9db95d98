/*
 * Checks that the statements built for a database switch, a table preview and a password change
 * come through parameter parsing as exactly the text the server must receive, with no parameter
 * names found. The names and passwords carry brackets, colons, quotes, backquotes, line breaks and
 * non-Latin letters.
 */
#include "BuiltStatements.h"
#include "data/CommandText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

struct BuiltCase {
    // The statement as the builder returns it, before any parsing.
    QString built;
    // What parameter parsing makes of it: the statement the server must receive.
    QString meant;
};

class BuiltStatement : public ::testing::TestWithParam<BuiltCase> {};

// A colon read as a parameter marker would land in parameterNames, so the empty list shows that
// colons in names and passwords pass as plain text.
TEST_P(BuiltStatement, ReachesTheServerAsMeantThroughParameterParsing)
{
    const data::ParsedCommand parsed = data::parseParameters(GetParam().built);
    EXPECT_EQ(parsed.text, GetParam().meant);
    EXPECT_TRUE(parsed.parameterNames.isEmpty());
}

// Inside brackets each ] is doubled: "a]b]" gives "[a]]b]]]", and "[a]; drop table t --" stays a
// single bracketed name. The password call puts the password first and the user name second, each
// in N'...' with ' doubled, so "it's:x" gives N'it''s:x' and an empty password gives N''.
INSTANTIATE_TEST_SUITE_P(
    Table, BuiltStatement,
    ::testing::Values(BuiltCase{databaseSwitchStatement(u"Склад"_s), u"use [Склад]"_s},
                      BuiltCase{databaseSwitchStatement(u"a]b]"_s), u"use [a]]b]]]"_s},
                      BuiltCase{databaseSwitchStatement(u"x:y"_s), u"use [x:y]"_s},
                      BuiltCase{databaseSwitchStatement(u"it's:\"q\":`b`:"_s), u"use [it's:\"q\":`b`:]"_s},
                      BuiltCase{databaseSwitchStatement(u"[a]; drop table t --"_s), u"use [[a]]; drop table t --]"_s},
                      BuiltCase{databaseSwitchStatement(u"a\nb\rc\r\nd"_s), u"use [a\nb\rc\r\nd]"_s},
                      BuiltCase{tablePreviewStatement(u"R&D"_s), u"select top 100 * from [R&D]"_s},
                      BuiltCase{tablePreviewStatement(u"a\rb\n"_s), u"select top 100 * from [a\rb\n]"_s},
                      BuiltCase{tablePreviewStatement(u"a]b:c"_s), u"select top 100 * from [a]]b:c]"_s},
                      BuiltCase{passwordChangeStatement(u"sa"_s, u"new"_s), u"--Изменение пароля\r\nexec sp_password null, N'new', N'sa'"_s},
                      BuiltCase{passwordChangeStatement(u" o'neil "_s, u"it's:x"_s),
                                u"--Изменение пароля\r\nexec sp_password null, N'it''s:x', N' o''neil '"_s},
                      BuiltCase{passwordChangeStatement(u"a\"b:c"_s, u"p`w:d'"_s),
                                u"--Изменение пароля\r\nexec sp_password null, N'p`w:d''', N'a\"b:c'"_s},
                      BuiltCase{passwordChangeStatement(u"a\rb"_s, u"p\nw\r\n"_s),
                                u"--Изменение пароля\r\nexec sp_password null, N'p\nw\r\n', N'a\rb'"_s},
                      BuiltCase{passwordChangeStatement(u"sa"_s, u""_s), u"--Изменение пароля\r\nexec sp_password null, N'', N'sa'"_s}));

} // namespace
