/*
 * Checks how settings::resolveKeyPath joins an open key with a path and how settingsGroup maps the
 * result to a group of the settings file. A leading backslash makes a path absolute and drops the
 * open key, and with no open key a path without it resolves the same way. Names match whatever
 * their case, doubled and trailing backslashes are ignored, an empty group means the program's own
 * key, and no group means a key outside it.
 */
#include "settings/KeyPath.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using settings::resolveKeyPath;
using settings::settingsGroup;

TEST(KeyPath, FindsTheGroupOfAKey)
{
    const QStringList programKey{QStringLiteral("SOFTWARE"), QStringLiteral("Ostrand")};
    const QStringList windowKey = programKey + QStringList{QStringLiteral("frmQA")};
    struct Case {
        QStringList openKey;
        QString path;
        std::optional<QString> group; // none: the key has no place in the settings file
    };
    const Case cases[] = {
        {{}, QStringLiteral("\\SOFTWARE\\Ostrand\\"), QString()},
        {{}, QStringLiteral("\\SOFTWARE\\Ostrand"), QString()},
        {{}, QStringLiteral("\\software\\OSTRAND\\"), QString()},
        {{}, QStringLiteral("\\SOFTWARE\\Ostrand\\frmQA"), QStringLiteral("frmQA")},
        {{}, QStringLiteral("\\\\SOFTWARE\\\\Ostrand\\\\frmQA\\"), QStringLiteral("frmQA")},
        {{}, QStringLiteral("\\SOFTWARE\\Ostrand\\frmQA\\Grid"), QStringLiteral("frmQA/Grid")},
        {{}, QStringLiteral("SOFTWARE\\Ostrand"), QString()},
        {programKey, QStringLiteral("frmQA"), QStringLiteral("frmQA")},
        {programKey, QStringLiteral("\\SOFTWARE\\Ostrand\\frmQA"), QStringLiteral("frmQA")},
        {windowKey, QStringLiteral("\\SOFTWARE\\Ostrand"), QString()},
        {windowKey, QStringLiteral("Grid"), QStringLiteral("frmQA/Grid")},
        {{}, QStringLiteral("\\"), std::nullopt},
        {{}, QStringLiteral("\\SOFTWARE"), std::nullopt},
        {{}, QStringLiteral("\\SOFTWARE\\Other"), std::nullopt},
        {{}, QStringLiteral("\\Ostrand\\SOFTWARE"), std::nullopt},
        {programKey, QStringLiteral("\\Environment"), std::nullopt},
    };
    for (const Case& c : cases) {
        // The trace shows the open key and the path of a failing case.
        SCOPED_TRACE(c.openKey.join(u'\\').toStdString() + " + " + c.path.toStdString());
        EXPECT_EQ(settingsGroup(resolveKeyPath(c.openKey, c.path)), c.group);
    }
}

} // namespace
