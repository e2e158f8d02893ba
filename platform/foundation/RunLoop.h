// The UI thread's run loop: timers, blocks dispatched to the main queue,
// delayed performs and input all run here, one at a time.
//
// Modes. A timer belongs to one or more modes; it fires only while the loop
// runs in one of them. The loop runs in the default mode; a scroll view that
// is being dragged pushes the tracking mode, so default-mode timers wait
// until the drag ends while common-mode timers ("non-blocking") go on.
// Main-queue blocks run in every mode.
//
// Missed ticks collapse. A repeating timer that could not fire on time
// (because its mode was not running, or the clock jumped) fires once when it
// can, then keeps its rhythm: the next fire date is the first one of its
// original schedule that lies after now.
//
// Nesting. A block may run the loop itself (drain, runUntil, advance); a
// timer whose block is running is left out of such a nested run, so it
// never runs inside itself, and a one-shot timer runs once.
//
// Time. The loop reads its clock (Clock.h). On the system clock `run` waits
// for real time; on a manual clock `advance` steps time forward, firing every
// timer that falls due, in order, at its own fire date.
//
// Waiting. The loop sleeps in poll(2) on a wake-up descriptor (written by
// `post` and `stop`) and on the descriptors of its poll sources: signals, the
// window system's connection, an embedded engine's own main context. A source
// says before each wait which descriptors it wants and how long the loop may
// sleep at most, and is told afterwards what became ready. Sources are served
// in every mode, and the manual clock does not stop them: their readiness is
// real, not time.
#pragma once

#include <poll.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Clock.h"

namespace fnd {

class Timer;

enum class RunLoopMode : std::uint8_t { Default = 1, Tracking = 2 };

// A set of modes. Common = every mode, as a timer made "non-blocking" wants.
struct RunLoopModes {
    std::uint8_t bits = 0;
    static RunLoopModes of(RunLoopMode mode) { return {static_cast<std::uint8_t>(mode)}; }
    static RunLoopModes common() { return {3}; }
    bool contains(RunLoopMode mode) const { return bits & static_cast<std::uint8_t>(mode); }
    RunLoopModes operator|(RunLoopModes other) const { return {static_cast<std::uint8_t>(bits | other.bits)}; }
};

// Something the loop waits on besides its timers and posted blocks.
class PollSource {
public:
    virtual ~PollSource() = default;
    // Before a wait: appends the descriptors to watch (fd and events as
    // poll(2) takes them) and may shorten the longest wait, in seconds
    // (negative = no limit from this source; 0 = do not sleep).
    virtual void prepare(std::vector<pollfd>& fds, double& maxWait) = 0;
    // After the wait: the same descriptors in the same order, with what
    // poll(2) reported in revents (possibly nothing). Runs on the loop thread.
    virtual void dispatch(const pollfd* fds, std::size_t count) = 0;
};

// Poll events for addFileSource.
struct FileEvents {
    static constexpr short Readable = POLLIN;
    static constexpr short Writable = POLLOUT;
};

class RunLoop {
public:
    // The UI thread's loop. The first thread to ask is the UI thread.
    static RunLoop& main();

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    ~RunLoop();

    bool isLoopThread() const;

    // --- time
    void setClock(std::shared_ptr<Clock> clock);
    double now() const;
    // The manual clock in use, or nothing on the system clock.
    ManualClock* manualClock() const;
    // Shorthand for tests: a new manual clock at `start`.
    ManualClock& useManualClock(double start = 1'700'000'000.0);

    // --- modes
    RunLoopMode currentMode() const;
    void pushMode(RunLoopMode mode);
    void popMode();

    // --- sources
    void addTimer(const std::shared_ptr<Timer>& timer, RunLoopModes modes);
    // Runs the block on the loop's thread in any mode. Safe from any thread.
    void post(std::function<void()> block);
    // Poll sources (loop thread only). The loop keeps the source alive until
    // it is removed; removing one during its own dispatch is allowed.
    void addPollSource(const std::shared_ptr<PollSource>& source);
    void removePollSource(const std::shared_ptr<PollSource>& source);
    // A descriptor watched for the events (FileEvents bits): the block runs on
    // the loop thread with the events that were reported (error and hang-up
    // included) each time it is ready, until the returned source is removed.
    std::shared_ptr<PollSource> addFileSource(int fd, short events, std::function<void(short revents)> block);

    // --- running
    // Runs until stop() is called.
    void run();
    // Ends the innermost run() (safe from any thread).
    void stop();
    // Runs what is ready now: posted blocks and due timers. Never waits. Returns
    // whether anything ran.
    bool drain();
    // Waits (real time) until the condition holds or the time-out passes,
    // running posted blocks and due timers meanwhile. On a manual clock time
    // stands still: only blocks posted by workers and timers already due run.
    // The time-out is stretched by the wait patience.
    bool runUntil(const std::function<bool()>& condition, double timeoutSeconds);
    // Runs posted blocks and due timers for this long (real time; on a
    // manual clock only what workers post meanwhile), whatever the patience.
    void runFor(double seconds);
    // How many times its time-out a runUntil may wait (1 by default, at
    // least 1). Tests on a loaded machine raise it: a wait whose condition
    // comes costs the same, only a wait that never holds gives up later.
    static void setWaitPatience(double factor);
    static double waitPatience();
    // Manual clock only: steps the clock forward, firing what falls due.
    void advance(double seconds);

    // Forgets every timer and posted block and returns to the default mode
    // (between tests).
    void reset();

    // The number of valid timers scheduled (for tests and diagnostics).
    std::size_t timerCount() const;

private:
    RunLoop();
    struct Impl;
    std::unique_ptr<Impl> impl_;

    bool fireOneDueTimer(double until);
    bool runPosted();
    // runUntil's work, with the time-out as given.
    bool runUntilDeadline(const std::function<bool()>& condition, double timeoutSeconds);
    // Polls the wake-up descriptor and the sources for at most `seconds`
    // (negative = until something happens) and dispatches what is ready.
    bool pollSources(double seconds);
};

// The calling thread is the UI thread.
bool isMainThread();

}  // namespace fnd
