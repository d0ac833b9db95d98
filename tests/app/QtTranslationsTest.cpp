/*
 * Checks that the translator returned for Qt's Russian texts changes Qt's own widget strings while
 * it exists. Once it is destroyed, new widgets show English again.
 */
#include "app/QtTranslations.h"
#include "support/QtPrinters.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

struct QtTexts {
    QString cancelButton;
    QString openDialogTitle;
};

// Builds a new button box and open dialog on each call, so each reading reflects the translations
// installed at that moment.
QtTexts shownQtTexts()
{
    const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    const QFileDialog openDialog;
    return {buttons.button(QDialogButtonBox::Cancel)->text(), openDialog.windowTitle()};
}

TEST(QtTranslations, PutQtsOwnTextsIntoRussianWhileInstalled)
{
    {
        // Scoped so that the translator is destroyed before the English check below.
        const auto translator = app::installRussianQtTexts();
        ASSERT_FALSE(translator->isEmpty()) << "Qt's Russian translations are missing";
        const QtTexts russian = shownQtTexts();
        EXPECT_EQ(russian.cancelButton, u"Отмена"_s);
        EXPECT_EQ(russian.openDialogTitle, u"Открыть"_s);
    }
    const QtTexts english = shownQtTexts();
    EXPECT_EQ(english.cancelButton, u"Cancel"_s);
    EXPECT_EQ(english.openDialogTitle, u"Open"_s);
}

} // namespace
