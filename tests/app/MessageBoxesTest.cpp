#include "app/MessageBoxes.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct BoxCase {
    const char* name;
    app::MessageBoxRequest request;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.name;
}

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {};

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
    const auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), c.request.text);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, MessageBoxes,
    ::testing::Values(
        BoxCase{"ServerErrorInTheErrorBox",
                {u"Korvel-qa"_s, u"Invalid object name '<b>x</b>'."_s, app::MessageIcon::Stop, app::MessageButtons::Ok},
                QMessageBox::Critical, QMessageBox::Ok},
        BoxCase{"DriverTextInAPlainMessage",
                {u"Korvel-qa"_s, u"<i>Login failed</i> &amp; more"_s, app::MessageIcon::None, app::MessageButtons::Ok},
                QMessageBox::NoIcon, QMessageBox::Ok},
        BoxCase{"FileNameInAQuestion",
                {u"Confirm"_s, u"<h1>report</h1>.HTML"_s, app::MessageIcon::Question, app::MessageButtons::OkCancel},
                QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel}),
    [](const ::testing::TestParamInfo<BoxCase>& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
