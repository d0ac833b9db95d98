#include "Unit1.h"
#include "app/ScriptedPrompts.h"
#include "settings/StoreLocation.h"
#include "support/FreshConfigFolder.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

// The main window on a desktop with a real window manager: this program runs under
// tests/support/with-window-manager.sh (Xvfb with one 1280x1024 screen, and openbox). The user
// maximises the window by double-clicking its title bar, or leaves it as it opened, and closes it with
// Alt+F4; the window manager does both.
namespace {

// The window manager reframes a window while the program goes on, so a fault in following it shows
// only now and then: each case is run this many times.
constexpr int Closes = 20;
constexpr int TimeoutMs = 10000;

const QRect Screen(0, 0, 1280, 1024);
const QRect Stored(100, 80, 800, 600);

struct CloseCase {
    const char* name;
    std::optional<QRect> opened; // the bounds in the store when the window opens; nothing: a first start
    bool maximise;
    QRect closed; // the bounds that the close must leave in the store
};

void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.name;
}

const QStringList BoundsNames{u"WidthForm"_s, u"HeightForm"_s, u"LeftForm"_s, u"TopForm"_s};

std::vector<QString> asStored(const QRect& bounds)
{
    return {QString::number(bounds.width()), QString::number(bounds.height()), QString::number(bounds.left()),
            QString::number(bounds.top())};
}

class WindowManagerCloseTest : public FreshConfigFolder, public ::testing::WithParamInterface<CloseCase> {
protected:
    void SetUp() override
    {
        FreshConfigFolder::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s) << "run this program through with-window-manager.sh";
        ASSERT_TRUE(QGuiApplication::primaryScreen()->availableGeometry() == Screen) << "not the screen that the script starts";
    }

    // Handles each event as soon as it comes, as the program's own event loop does, until `done` holds or
    // the time is up. (QTest::qWaitFor sleeps between its rounds of events, so the window would always
    // see the window manager's changes late and all at once.)
    static bool runUntil(const std::function<bool()>& done)
    {
        const QDeadlineTimer deadline(TimeoutMs);
        QTimer wake; // ends the wait for events now and then, so that the deadline is seen
        wake.start(10);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return done();
    }

    // Input through the X server, as from the keyboard and mouse: the window manager sees it first.
    static void userInput(const QStringList& arguments)
    {
        QProcess xdotool;
        xdotool.start(u"xdotool"_s, arguments);
        ASSERT_TRUE(xdotool.waitForStarted(TimeoutMs)) << xdotool.errorString().toStdString();
        ASSERT_TRUE(runUntil([&] { return xdotool.state() == QProcess::NotRunning; }));
        ASSERT_EQ(xdotool.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    }

    static void storeOnly(const std::optional<QRect>& bounds)
    {
        QSettings file(settings::settingsFilePath(), QSettings::IniFormat);
        file.clear();
        if (bounds) {
            const std::vector<QString> values = asStored(*bounds);
            for (size_t i = 0; i < values.size(); ++i)
                file.setValue(u"frmQA/"_s + BoundsNames[i], values[i]);
        }
        file.sync();
        ASSERT_EQ(file.status(), QSettings::NoError);
    }

    static std::vector<QString> storedBounds()
    {
        const QSettings file(settings::settingsFilePath(), QSettings::IniFormat);
        std::vector<QString> values;
        for (const QString& name : BoundsNames)
            values.push_back(file.value(u"frmQA/"_s + name).toString());
        return values;
    }

    app::ScriptedPrompts prompts;
};

TEST_P(WindowManagerCloseTest, EveryCloseStoresTheRectangleTheFrameCovered)
{
    const CloseCase& c = GetParam();
    for (int closing = 1; closing <= Closes; ++closing) {
        SCOPED_TRACE("close " + std::to_string(closing));
        storeOnly(c.opened);
        auto window = std::make_unique<TfrmQA>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const QWindow* handle = window->windowHandle();
        ASSERT_TRUE(runUntil([&] { return window->isActiveWindow() && handle->frameMargins().top() > 0; }))
            << "the window manager did not frame and activate the window";
        if (c.opened) {
            ASSERT_TRUE(runUntil([&] { return handle->frameGeometry() == *c.opened; }))
                << "the window did not open covering the stored bounds";
        }

        if (c.maximise) {
            // The title bar lies above the client area, within the frame's top margin.
            const QString x = QString::number(window->width() / 2);
            const QString y = QString::number(-handle->frameMargins().top() / 2);
            userInput({u"mousemove"_s, u"--window"_s, QString::number(window->winId()), u"--"_s, x, y, u"click"_s,
                       u"--repeat"_s, u"2"_s, u"--delay"_s, u"80"_s, u"1"_s});
            ASSERT_TRUE(runUntil([&] { return window->isMaximized() && window->width() == Screen.width(); }))
                << "the window manager did not maximise the window";
        }
        userInput({u"key"_s, u"alt+F4"_s});
        ASSERT_TRUE(runUntil([&] { return !window->isVisible(); })) << "the window manager did not close the window";
        window.reset();

        ASSERT_EQ(storedBounds(), asStored(c.closed));
        ASSERT_TRUE(prompts.shown().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowManagerCloseTest,
                         ::testing::Values(CloseCase{"MaximisedAtFirstStart", std::nullopt, true, Screen},
                                           CloseCase{"MaximisedAfterReopening", Stored, true, Screen},
                                           CloseCase{"LeftAsReopened", Stored, false, Stored}),
                         [](const ::testing::TestParamInfo<CloseCase>& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
