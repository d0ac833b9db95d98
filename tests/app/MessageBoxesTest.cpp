/*
 * Checks that message-box requests become QMessageBox instances whose caption, icon, standard
 * buttons and text match the request. The text must be plain text both on the box and on its
 * internal label, so markup and entities are shown literally. It also checks that, with Qt's
 * Russian translations installed, each box's button captions match the ones listed per case. Each
 * case maps the program's icon and button kinds onto QMessageBox ones.
 */
#include "app/MessageBoxes.h"
#include "app/QtTranslations.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The expected icon and buttons are QMessageBox values. The captions list the expected OK and
// Cancel button texts, in that order, for the buttons present.
struct BoxCase {
    const char* name;
    app::MessageBoxRequest request;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QStringList captions;
};

void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.name;
}

// Installed for every test through the fixture and held until the test ends, as in the program.
class MessageBoxes : public ::testing::TestWithParam<BoxCase> {
protected:
    // As in the program, Qt's own texts are Russian.
    const std::unique_ptr<QTranslator> qtTexts = app::installRussianQtTexts();
};

// Texts from outside the program are shown as they stand, tags and entities included.
TEST_P(MessageBoxes, ShowTheTextAsPlainText)
{
    const BoxCase& c = GetParam();
    const auto box = app::createMessageBox(c.request);
    EXPECT_EQ(box->windowTitle(), c.request.caption);
    EXPECT_EQ(box->icon(), c.icon);
    EXPECT_EQ(box->standardButtons(), c.buttons);
    EXPECT_EQ(box->text(), c.request.text);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    // qt_msgbox_label is the object name of the QMessageBox text label. Checking it shows the
    // plain-text format reaches what is actually displayed.
    const auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), c.request.text);
}

TEST_P(MessageBoxes, KeepTheirButtonsCaptionsAmongQtsRussianTexts)
{
    // With no Russian translations loaded, the caption check would not test anything, so an empty
    // translator stops the test.
    ASSERT_FALSE(qtTexts->isEmpty()) << "Qt's Russian translations are missing";
    const BoxCase& c = GetParam();
    const auto box = app::createMessageBox(c.request);
    QStringList captions;
    // Only Ok and Cancel are looked up, and a button the box lacks is skipped, so a one-button box
    // yields one caption.
    for (const QMessageBox::StandardButton button : {QMessageBox::Ok, QMessageBox::Cancel}) {
        if (const QAbstractButton* shown = box->button(button))
            captions << shown->text();
    }
    EXPECT_EQ(captions, c.captions);
}

// Stop becomes Critical, None becomes NoIcon and Question stays Question. OkCancel gives both
// buttons, and their captions are expected as "OK" and "Cancel" even with the Russian texts
// installed.
INSTANTIATE_TEST_SUITE_P(
    Requests, MessageBoxes,
    ::testing::Values(
        BoxCase{"ServerErrorInTheErrorBox",
                {u"Korvel-qa"_s, u"Invalid object name '<b>x</b>'."_s, app::MessageIcon::Stop, app::MessageButtons::Ok},
                QMessageBox::Critical, QMessageBox::Ok, {u"OK"_s}},
        BoxCase{"DriverTextInAPlainMessage",
                {u"Korvel-qa"_s, u"<i>Login failed</i> &amp; more"_s, app::MessageIcon::None, app::MessageButtons::Ok},
                QMessageBox::NoIcon, QMessageBox::Ok, {u"OK"_s}},
        BoxCase{"FileNameInAQuestion",
                {u"Confirm"_s, u"<h1>report</h1>.HTML"_s, app::MessageIcon::Question, app::MessageButtons::OkCancel},
                QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, {u"OK"_s, u"Cancel"_s}}),
    [](const ::testing::TestParamInfo<BoxCase>& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
