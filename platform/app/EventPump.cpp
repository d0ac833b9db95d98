#include "EventPump.h"

#include <QCoreApplication>

namespace app {

namespace {

// Well below what a person can notice, and long enough for the pass to cost little beside the steps.
constexpr qint64 PassIntervalNs = 4'000'000;

} // namespace

void EventPump::afterStep(bool last)
{
    if (!last && sincePass_.isValid() && sincePass_.nsecsElapsed() < PassIntervalNs)
        return;
    QCoreApplication::processEvents();
    // Counted from the end of the pass, so that a pass that paints leaves the walk time of its own.
    sincePass_.start();
}

} // namespace app
