/*
 * Checks how the main window restores its outer size, position and editor height from the frmQA
 * key of the settings file when it opens, and stores them as decimal strings when it closes. Each
 * test writes raw values with storeRaw or closes a window to write them, then starts a new window
 * and compares it with the stored or designed values. The prompts member collects the message
 * boxes the window raises, so a test can require none, or one Stop box with a given text. The
 * failure rows show the load order: WidthForm, HeightForm, ReQueryHeight, LeftForm, TopForm, with
 * loading stopping at the bad value.
 */
#include "Unit1.h"
#include "app/ScriptedPrompts.h"
#include "support/FreshConfigFolder.h"
#include "settings/StoreLocation.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What the window has when nothing applies: the inside size, the position that a failed LeftForm
// or TopForm leaves in place, and the editor height.
const QSize DesignedSize(685, 560);
const QPoint DesignedPosition(259, 100);
constexpr int DesignedEditorHeight = 265;

// A stored outer size; an absent value leaves the designed size.
struct Outer {
    std::optional<int> width;
    std::optional<int> height;
};

// Fixture that each test uses to start windows, write raw store values and check the result; the
// parameterised suites below derive from it.
class WindowStateTest : public FreshConfigFolder {
protected:
    // Returns the shown window once it is exposed; EXPECT is used rather than ASSERT because
    // gtest's fatal assertions only compile in functions that return void.
    std::unique_ptr<TfrmQA> startWindow()
    {
        auto window = std::make_unique<TfrmQA>();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // Writes values into the window's key as they stand in the settings file.
    void storeRaw(const std::vector<std::pair<QString, QVariant>>& values)
    {
        // Sets the given keys without clearing the others; the QVariant lets a row store a value
        // that is not a string. The sync and status check make sure the file holds the values
        // before a window reads them.
        QSettings file(settings::settingsFilePath(), QSettings::IniFormat);
        for (const auto& [name, value] : values)
            file.setValue(QStringLiteral("frmQA/") + name, value);
        file.sync();
        ASSERT_EQ(file.status(), QSettings::NoError);
    }

    // Whether the window, frame included, stands in the middle of the screen.
    static bool isCentred(const QWidget& window)
    {
        // Compares the frame's centre with the available area's centre, allowing one pixel each
        // way, since an integer rectangle's centre is rounded and an odd difference in width or
        // height cannot split evenly.
        const QPoint offset = window.frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        return qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1;
    }

    // The outer size that the stored values give: the stored width and height, frame included, where
    // they are present; the designed inside size where they are absent.
    static void expectSize(const QWidget& window, const Outer& size)
    {
        // A stored size is the frame's, while the designed size is the inside size, so each axis
        // is compared with a different rectangle.
        if (size.width)
            EXPECT_EQ(window.frameGeometry().width(), *size.width);
        else
            EXPECT_EQ(window.width(), DesignedSize.width());
        if (size.height)
            EXPECT_EQ(window.frameGeometry().height(), *size.height);
        else
            EXPECT_EQ(window.height(), DesignedSize.height());
    }

    // QWidget::pos of a top-level window is the frame's top-left corner, which is what LeftForm
    // and TopForm hold.
    static void expectPosition(const QWidget& window, const std::optional<QPoint>& position)
    {
        if (position)
            EXPECT_EQ(window.pos(), *position);
        else
            EXPECT_TRUE(isCentred(window)) << "at " << window.x() << "," << window.y();
    }

    app::ScriptedPrompts prompts;
};

// Opening alone writes nothing: the settings file still has no keys while the window is open.
TEST_F(WindowStateTest, FirstStartOpensDesignedAndCentredAndStoresNothing)
{
    auto window = startWindow();
    EXPECT_EQ(window->size(), DesignedSize);
    EXPECT_EQ(window->reQuery->height(), DesignedEditorHeight);
    expectPosition(*window, std::nullopt);
    EXPECT_TRUE(prompts.shown().empty());
    QSettings file(settings::settingsFilePath(), QSettings::IniFormat);
    EXPECT_TRUE(file.allKeys().isEmpty());
}

TEST_F(WindowStateTest, CloseThenStartAgainRestoresSizePositionAndEditorHeight)
{
    // The second position lies off the screen to the left and above; it must come back exactly, so
    // the window is not pulled onto the screen.
    for (const QPoint position : {QPoint(40, 30), QPoint(-1500, -20)}) {
        {
            // The inner block destroys the first window after its close has stored the values, so
            // the second start has only the file to read.
            auto window = startWindow();
            window->resize(750, 520);
            window->move(position);
            window->reQuery->setFixedHeight(180);
            window->close();
        }
        auto window = startWindow();
        EXPECT_EQ(window->size(), QSize(750, 520));
        EXPECT_EQ(window->pos(), position);
        EXPECT_EQ(window->reQuery->height(), 180);
        EXPECT_TRUE(prompts.shown().empty());
    }
}

TEST_F(WindowStateTest, StoredValuesAreTheOuterBoundsAsDecimalStrings)
{
    QRect outer;
    {
        auto window = startWindow();
        window->resize(700, 500);
        window->move(-5, 7);
        outer = window->frameGeometry();
        // Without a frame the outer and inner widths would match and the test could not tell which
        // one is stored.
        ASSERT_GT(outer.width(), window->width()) << "the window has a frame";
        window->close();
    }
    QSettings file(settings::settingsFilePath(), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("frmQA/WidthForm")).toString(), QString::number(outer.width()));
    EXPECT_EQ(file.value(QStringLiteral("frmQA/HeightForm")).toString(), QString::number(outer.height()));
    EXPECT_EQ(file.value(QStringLiteral("frmQA/LeftForm")).toString(), QStringLiteral("-5"));
    EXPECT_EQ(file.value(QStringLiteral("frmQA/TopForm")).toString(), QStringLiteral("7"));
    // The editor height is stored even when untouched: its designed 265.
    EXPECT_EQ(file.value(QStringLiteral("frmQA/ReQueryHeight")).toString(), QStringLiteral("265"));
}

TEST_F(WindowStateTest, AWindowClosedMaximisedReopensNormalCoveringTheMaximisedRectangle)
{
    const QRect maximised = QGuiApplication::primaryScreen()->availableGeometry();
    {
        auto window = startWindow();
        window->showMaximized();
        // One round of events lets the maximised geometry take effect before it is compared.
        QApplication::processEvents();
        ASSERT_EQ(window->frameGeometry(), maximised);
        window->close();
    }
    QSettings file(settings::settingsFilePath(), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("frmQA/WidthForm")).toString(), QString::number(maximised.width()));
    EXPECT_EQ(file.value(QStringLiteral("frmQA/HeightForm")).toString(), QString::number(maximised.height()));
    EXPECT_EQ(file.value(QStringLiteral("frmQA/LeftForm")).toString(), QString::number(maximised.left()));
    EXPECT_EQ(file.value(QStringLiteral("frmQA/TopForm")).toString(), QString::number(maximised.top()));

    // The reopened window is normal, not maximised, yet its frame covers the rectangle the
    // maximised window took.
    auto window = startWindow();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->frameGeometry(), maximised);
}

// Window managers that leave the borders off a maximised window: the maximised window has no frame,
// the reopened normal one has, and still covers the same rectangle.
TEST_F(WindowStateTest, AWindowMaximisedWithoutBordersReopensFramedWithinTheMaximisedRectangle)
{
    const QRect maximised = QGuiApplication::primaryScreen()->availableGeometry();
    {
        auto window = startWindow();
        // Without a frame the maximised window's inside geometry is the whole available area, and
        // that rectangle is what the close stores.
        window->setWindowFlag(Qt::FramelessWindowHint);
        window->showMaximized();
        QApplication::processEvents();
        ASSERT_EQ(window->geometry(), maximised);
        window->close();
    }
    auto window = startWindow();
    EXPECT_FALSE(window->isMaximized());
    // The reopened window has a frame again, so its inside is narrower than the stored width while
    // its frame still covers it.
    EXPECT_LT(window->width(), maximised.width()) << "the window has a frame";
    EXPECT_EQ(window->frameGeometry(), maximised);
}

// One row: the raw values stored, then the outer size, editor height and position the window must
// open with.
struct PartialCase {
    const char* name;
    std::vector<std::pair<QString, QVariant>> stored;
    Outer size;
    int editorHeight;
    std::optional<QPoint> position; // nothing: centred
};

class PartialStoreTest : public WindowStateTest, public ::testing::WithParamInterface<PartialCase> {};

TEST_P(PartialStoreTest, AbsentValuesKeepTheirDesignedValues)
{
    const PartialCase& c = GetParam();
    storeRaw(c.stored);
    auto window = startWindow();
    expectSize(*window, c.size);
    EXPECT_EQ(window->reQuery->height(), c.editorHeight);
    expectPosition(*window, c.position);
    EXPECT_TRUE(prompts.shown().empty());
}

// LeftWithoutTop and TopWithoutLeft centre the window, so a position is used only when both values
// exist. PositionWithoutSize places the designed size at 12,34. EmptyTextCountsAsAbsent treats
// each empty string as missing. EditorTallerThanTheWindow keeps 900 inside a 400-high window.
// HexadecimalAndBlanks reads $2BC as 2*256+11*16+12 = 700, "  0x1F4" with its leading blanks as
// 500, and +100 as 100.
INSTANTIATE_TEST_SUITE_P(
    Rows, PartialStoreTest,
    ::testing::Values(
        PartialCase{"LeftWithoutTop", {{u"WidthForm"_s, u"600"_s}, {u"HeightForm"_s, u"400"_s}, {u"LeftForm"_s, u"10"_s}}, {600, 400}, 265,
                    std::nullopt},
        PartialCase{"TopWithoutLeft", {{u"WidthForm"_s, u"600"_s}, {u"TopForm"_s, u"10"_s}}, {600, {}}, 265, std::nullopt},
        PartialCase{"PositionWithoutSize", {{u"LeftForm"_s, u"12"_s}, {u"TopForm"_s, u"34"_s}}, {}, 265, QPoint(12, 34)},
        PartialCase{"EmptyTextCountsAsAbsent",
                    {{u"WidthForm"_s, u""_s}, {u"HeightForm"_s, u"450"_s}, {u"ReQueryHeight"_s, u""_s}, {u"LeftForm"_s, u"5"_s}, {u"TopForm"_s, u""_s}},
                    {{}, 450}, 265, std::nullopt},
        PartialCase{"EditorTallerThanTheWindow", {{u"WidthForm"_s, u"600"_s}, {u"HeightForm"_s, u"400"_s}, {u"ReQueryHeight"_s, u"900"_s}},
                    {600, 400}, 900, std::nullopt},
        PartialCase{"HexadecimalAndBlanks", {{u"WidthForm"_s, u"$2BC"_s}, {u"HeightForm"_s, u"  0x1F4"_s}, {u"ReQueryHeight"_s, u"+100"_s}},
                    {700, 500}, 100, std::nullopt}),
    [](const ::testing::TestParamInfo<PartialCase>& paramInfo) { return std::string(paramInfo.param.name); });

// A row whose store makes loading fail: errorText is the message box's text, and the other fields
// are what the window shows after loading stops.
struct FailureCase {
    const char* name;
    std::vector<std::pair<QString, QVariant>> stored;
    const char* errorText;
    Outer size;
    int editorHeight;
    std::optional<QPoint> position; // nothing: centred
};

class LoadFailureTest : public WindowStateTest, public ::testing::WithParamInterface<FailureCase> {};

// A complete, valid store; each failure row spoils one of its values through allStoredWith.
const std::vector<std::pair<QString, QVariant>> AllStored = {
    {u"WidthForm"_s, u"640"_s}, {u"HeightForm"_s, u"480"_s}, {u"ReQueryHeight"_s, u"150"_s}, {u"LeftForm"_s, u"20"_s}, {u"TopForm"_s, u"40"_s}};

// Copies AllStored and replaces the value of the named key; a name not in it leaves the copy
// unchanged.
std::vector<std::pair<QString, QVariant>> allStoredWith(const QString& name, const QVariant& value)
{
    auto values = AllStored;
    for (auto& [n, v] : values)
        if (n == name)
            v = value;
    return values;
}

// A string list, so the stored value is not a string and loading reports a wrong data type.
const QVariant AnotherType = QStringList{QStringLiteral("1"), QStringLiteral("2")};

TEST_P(LoadFailureTest, ShowsTheErrorAndOpensAsFarAsLoadingGot)
{
    const FailureCase& c = GetParam();
    storeRaw(c.stored);
    auto window = startWindow();
    // A bad store still opens the window, with one Stop box naming the fault.
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].text, QString::fromUtf8(c.errorText));
    EXPECT_EQ(prompts.messageBoxes()[0].icon, app::MessageIcon::Stop);
    EXPECT_TRUE(window->isVisible());
    expectSize(*window, c.size);
    EXPECT_EQ(window->reQuery->height(), c.editorHeight);
    expectPosition(*window, c.position);
}

// Values before the bad one are applied and those after keep their designed or centred state:
// HeightNotNumeric keeps width 640 with the designed height, and TopNotNumeric has left 20 with
// the designed top 100. A non-numeric LeftForm leaves DesignedPosition, while a LeftForm or
// TopForm of the wrong type leaves the window centred. 9999999999 has only digits but exceeds the
// int range of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Rows, LoadFailureTest,
    ::testing::Values(
        FailureCase{"WidthNotAString", allStoredWith(u"WidthForm"_s, AnotherType), "Invalid data type for 'WidthForm'",
                    {}, 265, std::nullopt},
        FailureCase{"WidthNotNumeric", allStoredWith(u"WidthForm"_s, u"wide"_s), "'wide' is not a valid integer value.",
                    {}, 265, std::nullopt},
        FailureCase{"HeightNotNumeric", allStoredWith(u"HeightForm"_s, u"12px"_s), "'12px' is not a valid integer value.",
                    {640, {}}, 265, std::nullopt},
        FailureCase{"EditorHeightNotNumeric", allStoredWith(u"ReQueryHeight"_s, u"9999999999"_s),
                    "'9999999999' is not a valid integer value.", {640, 480}, 265, std::nullopt},
        FailureCase{"LeftNotAString", allStoredWith(u"LeftForm"_s, AnotherType), "Invalid data type for 'LeftForm'",
                    {640, 480}, 150, std::nullopt},
        FailureCase{"TopNotAString", allStoredWith(u"TopForm"_s, AnotherType), "Invalid data type for 'TopForm'",
                    {640, 480}, 150, std::nullopt},
        FailureCase{"LeftNotNumeric", allStoredWith(u"LeftForm"_s, u"left"_s), "'left' is not a valid integer value.",
                    {640, 480}, 150, DesignedPosition},
        FailureCase{"TopNotNumeric", allStoredWith(u"TopForm"_s, u"1e3"_s), "'1e3' is not a valid integer value.",
                    {640, 480}, 150, QPoint(20, 100)}),
    [](const ::testing::TestParamInfo<FailureCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(WindowStateTest, AStoreThatCannotBeWrittenIsReportedAndTheWindowStillCloses)
{
    auto window = startWindow();
    const int firstWidth = window->frameGeometry().width();
    window->close();
    const QString file = settings::settingsFilePath();
    // The first close has created the file with the first width; now only the owner may read it,
    // so the next close cannot write. Clearing prompts drops anything the first run raised.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
    prompts.clear();

    window = startWindow();
    window->resize(610, 410);
    window->close();
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    // WidthForm, the first key written, is the one reported, and the file still holds the first
    // width.
    EXPECT_EQ(prompts.messageBoxes()[0].text, QStringLiteral("Failed to set data for 'WidthForm'"));
    QSettings stored(file, QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("frmQA/WidthForm")).toString(), QString::number(firstWidth));
}

} // namespace
