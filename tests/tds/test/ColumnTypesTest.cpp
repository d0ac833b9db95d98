/*
 * Round-trips each column type the server models through the FreeTDS ODBC driver.
 * ColumnTypeRoundTrip scripts a one-column reply holding a sample value and then a NULL row. It
 * checks the SQLDescribeCol type and size, the value read as wide text or as bytes, the NULL, and
 * the row count. LongValues scripts one row of six long text, ntext, image and (max) values. It
 * checks that they arrive whole after set textsize raises the limit, and are cut at the default
 * size otherwise.
 */
#include "tds/test/StandInFixture.h"

namespace tds::test {
namespace {

// The column's name is overwritten by the test, so the cases leave it empty; label names the gtest
// instance.
struct TypeCase {
    const char* label;
    Column column;
    Value value;
    SQLSMALLINT odbcType;
    SQLULEN columnSize;
    QString expectedText;     // read as SQL_C_WCHAR; for binary columns, the bytes in hex
};

// gtest finds this overload by argument-dependent lookup and prints the label in failure messages
// instead of a byte dump of the struct.
void PrintTo(const TypeCase& c, std::ostream* out)
{
    *out << c.label;
}

// All 256 byte values in ascending order, so binary cases cover zero and 0xFF bytes.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}

// Chooses how a value is read back: these types through SQL_C_BINARY and compared as hex, every
// other type as SQL_C_WCHAR text.
bool isBinary(ColumnType type)
{
    return type == ColumnType::Image || type == ColumnType::VarBinary || type == ColumnType::VarBinaryMax;
}

class ColumnTypeRoundTrip : public StandInTest, public ::testing::WithParamInterface<TypeCase> {};

// Each type comes back with its ODBC description, its value, and NULL in the second row.
TEST_P(ColumnTypeRoundTrip, DescribesAndReadsTheValueAndNull)
{
    const TypeCase& c = GetParam();
    Column column = c.column;
    // Set here so every case expects the same Cyrillic column name from describe.
    column.name = u"Значение"_s;
    server.answer(u"select value"_s, Reply{ResultSet{{column}, {{c.value}, {Null{}}}}});
    OdbcConnection connection;
    connect(connection);
    OdbcStatement statement(connection);

    // The first diagnostic is streamed so that a failed execute shows the driver's message.
    ASSERT_EQ(statement.execute(u"select value"_s), SQL_SUCCESS) << firstDiagnostic(statement.diagnostics()).toStdString();
    ASSERT_EQ(statement.columnCount(), 1);
    const ColumnDescription description = statement.describe(1);
    EXPECT_EQ(description.name, u"Значение"_s);
    EXPECT_EQ(description.type, c.odbcType);
    EXPECT_EQ(description.size, c.columnSize);

    ASSERT_EQ(statement.fetch(), SQL_SUCCESS);
    if (isBinary(c.column.type)) {
        const auto bytes = statement.bytes(1);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(QString::fromLatin1(bytes->toHex()), c.expectedText);
    } else {
        EXPECT_EQ(statement.text(1), std::optional<QString>(c.expectedText));
    }
    // The second row holds the NULL, which text and bytes both report as nullopt through
    // SQL_NULL_DATA.
    ASSERT_EQ(statement.fetch(), SQL_SUCCESS);
    if (isBinary(c.column.type))
        EXPECT_EQ(statement.bytes(1), std::nullopt);
    else
        EXPECT_EQ(statement.text(1), std::nullopt);
    EXPECT_EQ(statement.fetch(), SQL_NO_DATA);
    // Two rows, the value and the NULL; rowCount gives -2 if SQLRowCount fails.
    EXPECT_EQ(statement.rowCount(), 2);
}

const QUuid sampleId(u"{6F9619FF-8B86-D011-B42D-00C04FC964FF}"_s);

INSTANTIATE_TEST_SUITE_P(
    ByType, ColumnTypeRoundTrip,
    ::testing::Values(
        TypeCase{"Int", {{}, ColumnType::Int}, qint64(-2147483648LL), SQL_INTEGER, 10, u"-2147483648"_s},
        TypeCase{"BigInt", {{}, ColumnType::BigInt}, qint64(9223372036854775807LL), SQL_BIGINT, 19, u"9223372036854775807"_s},
        TypeCase{"Decimal", {{}, ColumnType::Decimal, 0, 18, 2}, u"-1234567.8"_s, SQL_NUMERIC, 18, u"-1234567.80"_s},
        TypeCase{"WideDecimal", {{}, ColumnType::Decimal, 0, 38, 10}, u"1234567890123456789012345678.0123456789"_s,
                 SQL_NUMERIC, 38, u"1234567890123456789012345678.0123456789"_s},
        TypeCase{"Float", {{}, ColumnType::Float}, 0.125, SQL_DOUBLE, 53, u"0.125"_s},
        TypeCase{"Bit", {{}, ColumnType::Bit}, true, SQL_BIT, 1, u"1"_s},
        TypeCase{"DateTime", {{}, ColumnType::DateTime}, QDateTime(QDate(2024, 3, 5), QTime(12, 34, 56, 500)),
                 SQL_TYPE_TIMESTAMP, 23, u"2024-03-05 12:34:56.500"_s},
        TypeCase{"Money", {{}, ColumnType::Money}, u"-922337203685477.5808"_s, SQL_DECIMAL, 19, u"-922337203685477.5808"_s},
        TypeCase{"UniqueIdentifier", {{}, ColumnType::UniqueIdentifier}, sampleId, SQL_GUID, 36,
                 u"6F9619FF-8B86-D011-B42D-00C04FC964FF"_s},
        TypeCase{"VarChar", {{}, ColumnType::VarChar, 20}, u"Привет, Ёж!"_s, SQL_VARCHAR, 20, u"Привет, Ёж!"_s},
        TypeCase{"VarCharOutsideTheCodePage", {{}, ColumnType::VarChar, 20}, u"日本"_s, SQL_VARCHAR, 20, u"??"_s},
        TypeCase{"NVarChar", {{}, ColumnType::NVarChar, 20}, u"Ёжик ☺ 日本"_s, SQL_WVARCHAR, 20, u"Ёжик ☺ 日本"_s},
        TypeCase{"EmptyNVarCharIsNoNull", {{}, ColumnType::NVarChar, 20}, QString(u""_s), SQL_WVARCHAR, 20, u""_s},
        TypeCase{"Text", {{}, ColumnType::Text}, u"Текст в кодировке 1251"_s, SQL_LONGVARCHAR, 2147483647,
                 u"Текст в кодировке 1251"_s},
        TypeCase{"NText", {{}, ColumnType::NText}, u"Юникод: ☺ Ω"_s, SQL_WLONGVARCHAR, 1073741823, u"Юникод: ☺ Ω"_s},
        TypeCase{"Image", {{}, ColumnType::Image}, everyByte().left(200), SQL_LONGVARBINARY, 2147483647,
                 QString::fromLatin1(everyByte().left(200).toHex())},
        TypeCase{"VarBinary", {{}, ColumnType::VarBinary, 16}, QByteArray("\x00\xff\x10", 3), SQL_VARBINARY, 16,
                 u"00ff10"_s},
        TypeCase{"VarCharMax", {{}, ColumnType::VarCharMax}, u"Строка (max)"_s, SQL_VARCHAR, 0, u"Строка (max)"_s},
        TypeCase{"EmptyVarCharMax", {{}, ColumnType::VarCharMax}, QString(u""_s), SQL_VARCHAR, 0, u""_s},
        TypeCase{"NVarCharMax", {{}, ColumnType::NVarCharMax}, u"Юникод (max) ☺"_s, SQL_WVARCHAR, 0, u"Юникод (max) ☺"_s},
        TypeCase{"VarBinaryMax", {{}, ColumnType::VarBinaryMax}, everyByte(), SQL_VARBINARY, 0,
                 QString::fromLatin1(everyByte().toHex())}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// The text is 15 characters repeated 1500 times, 22500 characters in all; the bytes are 256 × 300
// = 76800.
struct LongSamples {
    QString text = QString(u"Длинный текст, "_s).repeated(1500);
    QByteArray bytes = everyByte().repeated(300);
};

class LongValues : public StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        // Columns in this order are numbered 1 to 6: text at 1, 2, 4 and 5, binary at 3 and 6.
        server.answer(u"select long"_s,
                      Reply{ResultSet{{{u"t"_s, ColumnType::Text},
                                       {u"n"_s, ColumnType::NText},
                                       {u"i"_s, ColumnType::Image},
                                       {u"vm"_s, ColumnType::VarCharMax},
                                       {u"nm"_s, ColumnType::NVarCharMax},
                                       {u"bm"_s, ColumnType::VarBinaryMax}},
                                      {{values.text, values.text, values.bytes, values.text, values.text, values.bytes}}}});
        connect(connection);
    }

    LongSamples values;
    OdbcConnection connection;
};

// The values are far longer than one packet and than the pieces SQLGetData reads.
TEST_F(LongValues, ArriveWholeOnceTheTextSizeIsRaised)
{
    OdbcStatement statement(connection);
    // Raises the limit the server applies to text, ntext, image and (max) values before the select
    // is sent.
    EXPECT_EQ(statement.execute(u"set textsize 2147483647"_s), SQL_NO_DATA);
    ASSERT_EQ(statement.execute(u"select long"_s), SQL_SUCCESS);
    ASSERT_EQ(statement.fetch(), SQL_SUCCESS);
    // text() and bytes() gather each value in small SQLGetData pieces, so the whole value is only
    // seen when every piece arrives.
    for (SQLUSMALLINT text : {1, 2, 4, 5})
        EXPECT_EQ(statement.text(text), std::optional<QString>(values.text)) << "column " << text;
    for (SQLUSMALLINT binary : {3, 6})
        EXPECT_EQ(statement.bytes(binary), std::optional<QByteArray>(values.bytes)) << "column " << binary;
}

// As on a server whose client never sets it: 4096 bytes, so 4096 single-byte or 2048 UTF-16 characters.
TEST_F(LongValues, AreCutAtTheDefaultTextSize)
{
    OdbcStatement statement(connection);
    ASSERT_EQ(statement.execute(u"select long"_s), SQL_SUCCESS);
    ASSERT_EQ(statement.fetch(), SQL_SUCCESS);
    EXPECT_EQ(statement.text(1), std::optional<QString>(values.text.left(4096)));
    EXPECT_EQ(statement.text(2), std::optional<QString>(values.text.left(2048)));
    EXPECT_EQ(statement.bytes(3), std::optional<QByteArray>(values.bytes.left(4096)));
    // The varchar(max) and nvarchar(max) columns are cut like text and ntext: 4096 and 2048
    // characters.
    EXPECT_EQ(statement.text(4), std::optional<QString>(values.text.left(4096)));
    EXPECT_EQ(statement.text(5), std::optional<QString>(values.text.left(2048)));
    EXPECT_EQ(statement.bytes(6), std::optional<QByteArray>(values.bytes.left(4096)));
}

} // namespace
} // namespace tds::test
