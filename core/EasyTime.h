// A repeating timer around one block: runWithTimeInterval keeps the block and
// starts ticking (every second when the interval is negative); stop ends the
// ticks but keeps the block. Going away stops the timer.
//
// Asking again while it ticks replaces the block; the timer keeps its rhythm
// (the new interval counts from the next start).
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Timer.h"

class EasyTime : public fnd::Object {
public:
    using Callback = std::function<void()>;

    ~EasyTime() override;

    void runWithTimeInterval(double interval, Callback block);
    void startTime();
    void stop();
    void loopFunc();

    bool isRunning() const { return _mpTimer && _mpTimer->isValid(); }
    double interval() const { return mInterval; }

private:
    std::shared_ptr<fnd::Timer> _mpTimer;
    Callback mCallback;
    double mInterval = 1.0;
};
