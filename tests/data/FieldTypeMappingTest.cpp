/*
 * Checks that fieldTypeFor chooses the expected TFieldType for ColumnDescriptions of SQL Server
 * column types. Each description is built from an ODBC type code, a length or precision, a scale
 * and, for decimals, a type name. A second test pins the numbers of several TFieldType members.
 */
#include "data/FieldTypeMapping.h"

#include <gtest/gtest.h>
#include <sqlext.h>

using namespace Qt::StringLiterals;
using namespace data;

namespace {

struct TypeCase {
    // Printed with a failing case, since the column description itself does not say which SQL type
    // it models.
    const char* what;
    ColumnDescription column;
    TFieldType type;
};

class FieldTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(FieldTypes, FollowWhatAdoReports)
{
    EXPECT_EQ(fieldTypeFor(GetParam().column), GetParam().type) << GetParam().what;
}

// Rules the table fixes: decimals with scale 2 or 4 and precision up to 18 map to ftBCD, while
// scale 5 or precision 38 map to ftFMTBcd. The type names money and smallmoney give ftCurrency
// under the same SQL_DECIMAL code. A length of 0 turns varchar and nvarchar into ftMemo and
// varbinary into ftBlob, while 8000 and 4000 stay strings. An unknown code falls back to
// ftWideString.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldTypes,
    ::testing::Values(
        TypeCase{"int", {{}, SQL_INTEGER, 10, 0, {}}, ftInteger},
        TypeCase{"bigint", {{}, SQL_BIGINT, 19, 0, {}}, ftLargeint},
        TypeCase{"smallint", {{}, SQL_SMALLINT, 5, 0, {}}, ftSmallint},
        TypeCase{"tinyint", {{}, SQL_TINYINT, 3, 0, {}}, ftWord},
        TypeCase{"bit", {{}, SQL_BIT, 1, 0, {}}, ftBoolean},
        TypeCase{"float", {{}, SQL_DOUBLE, 15, 0, {}}, ftFloat},
        TypeCase{"real", {{}, SQL_REAL, 7, 0, {}}, ftFloat},
        TypeCase{"decimal(18,2)", {{}, SQL_DECIMAL, 18, 2, u"decimal"_s}, ftBCD},
        TypeCase{"numeric(10,4)", {{}, SQL_NUMERIC, 10, 4, u"numeric"_s}, ftBCD},
        TypeCase{"decimal(18,5)", {{}, SQL_DECIMAL, 18, 5, u"decimal"_s}, ftFMTBcd},
        TypeCase{"decimal(38,0)", {{}, SQL_DECIMAL, 38, 0, u"decimal"_s}, ftFMTBcd},
        TypeCase{"money", {{}, SQL_DECIMAL, 19, 4, u"money"_s}, ftCurrency},
        TypeCase{"smallmoney", {{}, SQL_DECIMAL, 10, 4, u"smallmoney"_s}, ftCurrency},
        TypeCase{"datetime", {{}, SQL_TYPE_TIMESTAMP, 23, 3, {}}, ftDateTime},
        TypeCase{"date", {{}, SQL_TYPE_DATE, 10, 0, {}}, ftDate},
        TypeCase{"time", {{}, -154, 16, 7, {}}, ftTime},
        TypeCase{"datetimeoffset", {{}, -155, 34, 7, {}}, ftTimeStampOffset},
        TypeCase{"uniqueidentifier", {{}, SQL_GUID, 36, 0, {}}, ftGuid},
        TypeCase{"char(5)", {{}, SQL_CHAR, 5, 0, {}}, ftFixedChar},
        TypeCase{"varchar(20)", {{}, SQL_VARCHAR, 20, 0, {}}, ftString},
        TypeCase{"varchar(8000)", {{}, SQL_VARCHAR, 8000, 0, {}}, ftString},
        TypeCase{"nchar(5)", {{}, SQL_WCHAR, 5, 0, {}}, ftFixedWideChar},
        TypeCase{"nvarchar(40)", {{}, SQL_WVARCHAR, 40, 0, {}}, ftWideString},
        TypeCase{"nvarchar(4000)", {{}, SQL_WVARCHAR, 4000, 0, {}}, ftWideString},
        TypeCase{"varchar(max)", {{}, SQL_VARCHAR, 0, 0, {}}, ftMemo},
        TypeCase{"nvarchar(max)", {{}, SQL_WVARCHAR, 0, 0, {}}, ftMemo},
        TypeCase{"text", {{}, SQL_LONGVARCHAR, 2147483647, 0, {}}, ftMemo},
        TypeCase{"ntext", {{}, SQL_WLONGVARCHAR, 1073741823, 0, {}}, ftMemo},
        TypeCase{"xml", {{}, -152, 0, 0, {}}, ftMemo},
        TypeCase{"binary(8)", {{}, SQL_BINARY, 8, 0, {}}, ftBytes},
        TypeCase{"varbinary(10)", {{}, SQL_VARBINARY, 10, 0, {}}, ftVarBytes},
        TypeCase{"varbinary(max)", {{}, SQL_VARBINARY, 0, 0, {}}, ftBlob},
        TypeCase{"image", {{}, SQL_LONGVARBINARY, 2147483647, 0, {}}, ftBlob},
        TypeCase{"sql_variant", {{}, -150, 8000, 0, {}}, ftVariant},
        TypeCase{"unknown", {{}, 12345, 10, 0, {}}, ftWideString}));

// Pins the integer values of six members, so reordering or inserting members before them makes
// this test fail.
TEST(FieldTypes, KeepTheClassicNumbers)
{
    EXPECT_EQ(int(ftBlob), 15);
    EXPECT_EQ(int(ftMemo), 16);
    EXPECT_EQ(int(ftString), 1);
    EXPECT_EQ(int(ftWideString), 24);
    EXPECT_EQ(int(ftGuid), 35);
    EXPECT_EQ(int(ftFMTBcd), 37);
}

} // namespace
