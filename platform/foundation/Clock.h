// Time as the system sees it: seconds since 1970-01-01 00:00 UTC, read from a
// clock the run loop owns. The application runs on the system clock; tests put
// a manual clock in its place and step it through RunLoop::advance, so nothing
// in a test waits for real time to pass.
#pragma once

#include <chrono>

namespace fnd {

using TimeInterval = double;  // seconds

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970.
    virtual double now() const = 0;
};

// Wall time taken once at start and carried on by the monotonic clock, so a
// change of the machine's time does not make timers jump.
class SystemClock : public Clock {
public:
    SystemClock();
    double now() const override;

private:
    double wallAtStart_;
    std::chrono::steady_clock::time_point steadyAtStart_;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 1'700'000'000.0) : now_(start) {}
    double now() const override { return now_; }
    void set(double secondsSince1970) { now_ = secondsSince1970; }

private:
    double now_;
};

}  // namespace fnd
