#include "app/FileDialogs.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QFileDialog>()> create;
    QFileDialog::AcceptMode acceptMode;
    QStringList nameFilters;
    QFileDialog::Options options;
};

void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << c.name;
}

class FileDialogSettings : public ::testing::TestWithParam<DialogCase> {};

// Qt's own dialogs, not the desktop's. Every name the user gives comes back to the caller, which reads or
// writes the file and reports what fails; the save dialog asks nothing before a file is replaced.
TEST_P(FileDialogSettings, TakeAnyNameWithTheFilterGiven)
{
    const DialogCase& c = GetParam();
    const auto dialog = c.create();
    EXPECT_EQ(dialog->acceptMode(), c.acceptMode);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(dialog->nameFilters(), c.nameFilters);
    EXPECT_EQ(dialog->options(), c.options);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, FileDialogSettings,
    ::testing::Values(
        DialogCase{"OpenDialogListingEveryFile", [] { return app::createOpenDialog(nullptr, u"*.*|*.*"_s, QString()); },
                   QFileDialog::AcceptOpen, {u"*.* (*)"_s}, QFileDialog::DontUseNativeDialog},
        DialogCase{"SaveDialogReplacingWithoutAQuestion", [] { return app::createSaveDialog(nullptr, u"HTML|HTML"_s); },
                   QFileDialog::AcceptSave, {u"HTML (HTML)"_s},
                   QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite}),
    [](const ::testing::TestParamInfo<DialogCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST(OpenDialog, StartsAtTheNameChosenLastTime)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString last = folder.filePath(u"last.sql"_s);
    const auto dialog = app::createOpenDialog(nullptr, u"*.*|*.*"_s, last);
    EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
    EXPECT_EQ(dialog->selectedFiles(), QStringList({last}));
}

struct TypedNameCase {
    const char* name;
    QString typed;
    QString chosen; // relative to the dialog's folder
};

void PrintTo(const TypedNameCase& c, std::ostream* out)
{
    *out << c.name;
}

class OpenDialogTypedName : public ::testing::TestWithParam<TypedNameCase> {};

// The open dialog asks for no existing file or folder: what cannot be opened is reported after it closes.
TEST_P(OpenDialogTypedName, ClosesTheDialogWithTheName)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto dialog = app::createOpenDialog(nullptr, u"*.*|*.*"_s, QString());
    dialog->setDirectory(folder.path());
    dialog->show();
    auto* nameEdit = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
    ASSERT_NE(nameEdit, nullptr);
    nameEdit->setText(GetParam().typed);
    // A refused name is answered with a box of the dialog's own; it is closed at once, so that the test
    // fails instead of waiting.
    QStringList refusals;
    QTimer refusalCloser;
    QObject::connect(&refusalCloser, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            refusals << box->windowTitle();
            box->done(QDialog::Rejected);
        }
    });
    refusalCloser.start(0);
    QTest::keyClick(nameEdit, Qt::Key_Return);
    refusalCloser.stop();

    EXPECT_TRUE(refusals.isEmpty()) << refusals.join(u", "_s).toStdString();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->selectedFiles(), QStringList({QDir(folder.path()).filePath(GetParam().chosen)}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, OpenDialogTypedName,
    ::testing::Values(TypedNameCase{"MissingFile", u"missing.sql"_s, u"missing.sql"_s},
                      TypedNameCase{"FileInAMissingFolder", u"no-such-folder/missing.sql"_s, u"no-such-folder/missing.sql"_s}),
    [](const ::testing::TestParamInfo<TypedNameCase>& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
