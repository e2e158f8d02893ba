// A repeating or one-shot timer that runs a block on the UI run loop, with a
// class-wide registry of every running timer so that one call pauses,
// resumes or stops all of them (the mock-exam clock does so when the
// application leaves and comes back).
//
// In core/, not shell/: core's mission scheduler ticks on it and core/ is the layer below shell/.
//
// States: idle (no run-loop timer, not registered), running (scheduled and
// registered) and paused (scheduled with a distant fire date). The registry
// holds every running timer strongly, so a timer that is never shut down
// lives on; shutDown lets it go. Make timers with std::make_shared.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"

class UQTimer : public fnd::Object {
public:
    // Called at each tick with the user object given at power-up.
    using Block = std::function<void(const fnd::Value& userObject)>;

    ~UQTimer() override;

    // Schedules a repeating timer in the default mode and registers this one.
    void powerUp(double interval, Block block, fnd::Value userObject = {});
    // The same, firing once; the timer then shuts itself down.
    void powerUpOnce(double interval, Block block, fnd::Value userObject = {});
    // Invalidates the run-loop timer and leaves the registry. The block stays.
    void shutDown();
    bool working() const { return _mpTimer != nullptr; }
    // YES while running: the timer keeps firing in every run-loop mode (while
    // the person scrolls). Otherwise nothing happens and the answer is NO.
    bool nonbloking(bool flag);

    // Holds the timer with the time left to its next tick; resume gives that
    // time back, so the rhythm goes on where it stopped.
    void pause();
    void resume();
    bool paused() const { return _mpPauseStart.has_value(); }

    // The next tick (distant future while paused); nothing when idle.
    std::optional<fnd::Date> fireDate() const;

    static void buildTimerMap();
    static void allTimerPause();
    static void allTimerResume();
    static void allTimerStop();
    // How many timers are registered (running or paused).
    static std::size_t timerMapCount();

    // The run-loop timer's handlers.
    void loop_func(fnd::Timer& timer);
    void loop_once(fnd::Timer& timer);

private:
    void schedule(double interval, bool repeats, Block block, fnd::Value userObject);
    template <class Operation>
    static void forEachRegistered(Operation operation);

    std::shared_ptr<fnd::Timer> _mpTimer;
    std::optional<fnd::Date> _mpPauseStart;
    fnd::Date _mpPreviousFireDate;
    Block mBlock;
};
