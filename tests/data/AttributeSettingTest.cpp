/*
 * Checks the rule that decides from an ODBC return code and its diagnostics whether setting an
 * attribute took effect. Plain success takes. Success with information takes only when every
 * diagnostic has state 01S02, and at least one is present in the listed cases. An error or
 * invalid-handle result never takes, whatever the states say.
 */
#include "data/OdbcDiagnostics.h"
#include "support/QtPrinters.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <sqlext.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace data;

namespace {

// The return code, the SQLSTATEs reported with it, and whether the setting must count as taken.
struct SettingCase {
    const char* what;
    SQLRETURN rc;
    QStringList states;
    bool took;
};

class AttributeSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(AttributeSetting, TakesOnlyWhatTheDriverSetOrReplacedWithItsOwnValue)
{
    std::vector<TADOError> diagnostics;
    // One diagnostic per listed state, each built the same way, so only the states differ within a
    // case.
    for (const QString& state : GetParam().states)
        diagnostics.push_back({u"[Driver]"_s + state, 0, state});
    EXPECT_EQ(attributeTook(GetParam().rc, diagnostics), GetParam().took);
}

// "value changed and more" fails because one other state spoils it. "refused saying value changed"
// shows that 01S02 does not turn an error into success.
INSTANTIATE_TEST_SUITE_P(
    Table, AttributeSetting,
    ::testing::Values(SettingCase{"set", SQL_SUCCESS, {}, true},
                      SettingCase{"value changed", SQL_SUCCESS_WITH_INFO, {u"01S02"_s}, true},
                      SettingCase{"value changed twice", SQL_SUCCESS_WITH_INFO, {u"01S02"_s, u"01S02"_s}, true},
                      SettingCase{"another warning", SQL_SUCCESS_WITH_INFO, {u"01000"_s}, false},
                      SettingCase{"value changed and more", SQL_SUCCESS_WITH_INFO, {u"01S02"_s, u"01000"_s}, false},
                      SettingCase{"invalid value", SQL_ERROR, {u"HY024"_s}, false},
                      SettingCase{"not supported", SQL_ERROR, {u"HYC00"_s}, false},
                      SettingCase{"refused saying value changed", SQL_ERROR, {u"01S02"_s}, false},
                      SettingCase{"refused without a word", SQL_ERROR, {}, false},
                      SettingCase{"invalid handle", SQL_INVALID_HANDLE, {}, false}),
    [](const ::testing::TestParamInfo<SettingCase>& paramInfo) {
        // gtest parameter names may not contain spaces, so they become underscores.
        std::string name = paramInfo.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
