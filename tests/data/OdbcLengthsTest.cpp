#include "StandInTest.h"
#include "data/EDatabaseError.h"
#include "data/OdbcLengths.h"
#include "support/QtPrinters.h"

#include <sql.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace data;

namespace {

struct TextLengthCase {
    const char* name;
    // Chooses the length type under test: smallLength fixes it to SQLSMALLINT, integerLength to
    // SQLINTEGER.
    qint64 (*lengthFor)(qsizetype characters);
    qsizetype characters;
    QString refusal; // empty: accepted
};

void PrintTo(const TextLengthCase& c, std::ostream* out)
{
    *out << c.name;
}

qint64 smallLength(qsizetype characters)
{
    return odbcTextLength<SQLSMALLINT>(characters, u"The text"_s);
}

qint64 integerLength(qsizetype characters)
{
    return odbcTextLength<SQLINTEGER>(characters, u"The text"_s);
}

class OdbcTextLength : public ::testing::TestWithParam<TextLengthCase> {};

TEST_P(OdbcTextLength, IsPassedWhenItFitsAndRefusedWhenItWouldWrap)
{
    const TextLengthCase& c = GetParam();
    try {
        const qint64 length = c.lengthFor(c.characters);
        EXPECT_TRUE(c.refusal.isEmpty()) << "accepted";
        // An accepted length must come back unchanged.
        EXPECT_EQ(length, c.characters);
    } catch (const FailedOperation& failure) {
        ASSERT_EQ(failure.errors.size(), 1u);
        EXPECT_EQ(failure.errors[0].Description, c.refusal);
    }
}

// The wrapping cases pick counts that a plain cast would turn into a small positive length. For
// SQLSMALLINT, 65589 minus 65536 is 53; for SQLINTEGER, 4294967296 plus 53 likewise becomes 53.
// Both must still be refused.
INSTANTIATE_TEST_SUITE_P(
    Edges, OdbcTextLength,
    ::testing::Values(
        TextLengthCase{"SmallEmpty", smallLength, 0, {}},
        TextLengthCase{"SmallLongest", smallLength, 32767, {}},
        TextLengthCase{"SmallOneMore", smallLength, 32768,
                       u"The text is too long: 32768 characters, where ODBC takes at most 32767."_s},
        TextLengthCase{"SmallWrappingToAShortText", smallLength, 65589,
                       u"The text is too long: 65589 characters, where ODBC takes at most 32767."_s},
        TextLengthCase{"IntegerLongest", integerLength, 2147483647, {}},
        TextLengthCase{"IntegerOneMore", integerLength, 2147483648,
                       u"The text is too long: 2147483648 characters, where ODBC takes at most 2147483647."_s},
        TextLengthCase{"IntegerWrappingToAShortText", integerLength, 4294967296 + 53,
                       u"The text is too long: 4294967349 characters, where ODBC takes at most 2147483647."_s}),
    [](const ::testing::TestParamInfo<TextLengthCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST(OdbcBufferRoom, IsTheWholeBufferOrAsMuchAsTheLengthTypeCanSay)
{
    // Each pair is a buffer size and the room expected. Sizes up to 32767 pass through, and larger
    // ones such as 65589 are held at 32767 instead of wrapping.
    const std::vector<std::pair<std::size_t, SQLSMALLINT>> rooms{
        {0, 0}, {256, 256}, {32767, 32767}, {32768, 32767}, {65589, 32767}};
    for (const auto& [elements, room] : rooms)
        EXPECT_EQ(odbcBufferRoom<SQLSMALLINT>(elements), room) << elements;
}

// A connection string of exactly the given length for the driver manager: the stand-in's own, padded with
// a keyword the FreeTDS driver passes over.
QString driverStringOfLength(const tds::StandInServer& server, qsizetype length)
{
    QString text = server.odbcConnectionString(u"sa"_s, u"secret"_s, u"master"_s) + u";Padding="_s;
    // The length must be at least the size of the prefix. The rest is filled with 'x', so the
    // result has exactly that many characters.
    return text + QString(length - text.size(), u'x');
}

struct ConnectionStringCase {
    qsizetype length;
    bool connects;
};

void PrintTo(const ConnectionStringCase& c, std::ostream* out)
{
    *out << c.length << " characters";
}

class LongConnectionString : public StandInTest, public ::testing::WithParamInterface<ConnectionStringCase> {};

TEST_P(LongConnectionString, ReachesTheDriverOnlyWhenItsLengthFits)
{
    const ConnectionStringCase& c = GetParam();
    // Wrapping the text in Extended Properties sends it down the MSDASQL path. The refusal names
    // c.length, so the limit applies to the inner driver string, not to the OLE DB text around it.
    connection.SetConnectionString(u"Provider=MSDASQL.1;Extended Properties=\""_s + driverStringOfLength(server, c.length)
                                   + u"\""_s);
    if (c.connects) {
        connection.Open();
        EXPECT_TRUE(connection.Connected());
        // One login shows that the longest accepted string reached the server.
        EXPECT_EQ(server.loginCount(), 1);
        return;
    }
    const QString refusal = u"The connection string is too long: %1 characters, where ODBC takes at most 32767."_s.arg(c.length);
    try {
        connection.Open();
        ADD_FAILURE() << "connected";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.message(), refusal);
    }
    // The refusal is recorded once in the connection's errors as well as thrown, and no login was
    // attempted.
    ASSERT_EQ(connection.Errors().size(), 1u);
    EXPECT_EQ(connection.Errors()[0].Description, refusal);
    EXPECT_FALSE(connection.Connected());
    EXPECT_EQ(server.loginCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, LongConnectionString,
                         ::testing::Values(ConnectionStringCase{32767, true}, ConnectionStringCase{32768, false},
                                           ConnectionStringCase{65589, false}),
                         [](const ::testing::TestParamInfo<ConnectionStringCase>& paramInfo) {
                             return "Length" + std::to_string(paramInfo.param.length);
                         });

} // namespace
