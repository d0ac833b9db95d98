#include "app/EventPump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Pending work of the kinds a person's actions leave while a walk runs: a posted event, a click queued on
// a button, a timer that is due.
struct PendingWork {
    const char* name;
    std::function<void(QPushButton& button, bool& done)> leave;
};

void PrintTo(const PendingWork& work, std::ostream* out)
{
    *out << work.name;
}

class EventPumpTest : public ::testing::TestWithParam<PendingWork> {
protected:
    void leaveWork() { GetParam().leave(button, done); }

    QPushButton button;
    bool done = false;
};

TEST_P(EventPumpTest, WorkWaitingWhenTheWalkStartsRunsOnTheFirstStep)
{
    leaveWork();
    app::EventPump pump;
    pump.afterStep(false);
    EXPECT_TRUE(done);
}

TEST_P(EventPumpTest, WorkLeftJustBeforeTheLastStepRunsOnIt)
{
    app::EventPump pump;
    pump.afterStep(false);
    leaveWork();
    pump.afterStep(true);
    EXPECT_TRUE(done);
}

TEST_P(EventPumpTest, WorkLeftInTheMiddleOfALongWalkRunsWithinIt)
{
    app::EventPump pump;
    pump.afterStep(false);
    leaveWork();
    // The walk goes on until the work has run; the deadline only keeps a fault from hanging the test.
    const QDeadlineTimer giveUp(10'000);
    while (!done && !giveUp.hasExpired())
        pump.afterStep(false);
    EXPECT_TRUE(done);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EventPumpTest,
    ::testing::Values(
        PendingWork{"posted event",
                    [](QPushButton& button, bool& done) {
                        QMetaObject::invokeMethod(&button, [&done] { done = true; }, Qt::QueuedConnection);
                    }},
        PendingWork{"queued click",
                    [](QPushButton& button, bool& done) {
                        QObject::connect(&button, &QPushButton::clicked, [&done] { done = true; });
                        QMetaObject::invokeMethod(&button, &QPushButton::click, Qt::QueuedConnection);
                    }},
        PendingWork{"zero timer", [](QPushButton& button, bool& done) {
                        QTimer::singleShot(0, &button, [&done] { done = true; });
                    }}),
    [](const ::testing::TestParamInfo<PendingWork>& paramInfo) {
        std::string name = paramInfo.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

} // namespace
