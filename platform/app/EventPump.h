#pragma once

#include <QElapsedTimer>

namespace app {

// Keeps the window alive through a long walk on the GUI thread, such as reading a result through record by
// record: called after every step, it services the pending events on the first step, on the last, and in
// between once a few milliseconds have passed since the previous pass. Events waiting when the walk
// starts, or arriving before it ends, are handled inside the walk, as they would be with a pass after
// every step, while a walk of cheap steps pays for a few hundred passes a second rather than one a step.
class EventPump {
public:
    void afterStep(bool last);

private:
    QElapsedTimer sincePass_;
};

} // namespace app
