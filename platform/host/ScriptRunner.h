// Runs a script (Script.h) in the running application, one step at a time
// on the main run loop, through the test driver (ui::Driver), so that a
// script taps and types the way a person would.
//
// Waits and expects are timers on the run loop (common modes, so a drag in
// progress does not hold them up): real time on the system clock; on a
// manual clock the clock is stepped instead. An expect looks at the screen
// every kExpectInterval until it holds or its seconds are over. A step that
// cannot be done (nothing to tap, nothing to type into, an expect that never
// held, a snapshot that cannot be written) ends the script with exit code 1,
// quitting the application; the log then names the step's line and the texts
// visible at that moment, and a snapshot of the screen is written next to
// the script ("login.txt" → "login.txt.line-7.png"). After the last step the
// script is done; `quit` quits with exit code 0.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/host/Script.h"
#include "platform/ui/Driver.h"

namespace fnd {
class Timer;
}

namespace host {

class ScriptRunner : public fnd::Object {
public:
    static constexpr double kExpectInterval = 0.05;
    // How long a tap waits for the screen to come to rest and goes on
    // tapping again while the screen changes under the finger (each try's
    // touch cancelled, doing nothing) before it fails.
    static constexpr double kTapRetrySeconds = 5;

    explicit ScriptRunner(std::vector<ScriptStep> steps);
    ~ScriptRunner() override;

    // Called with the exit code when the script quits (a quit step or a
    // failed step); by default the application terminates.
    std::function<void(int exitCode)> onQuit;
    // Called once after the last step when the script did not quit.
    std::function<void()> onEnd;
    // Where dump writes (standard output by default).
    std::ostream* dumpStream = nullptr;
    // The script's file: a failed step's snapshot goes next to it (none when empty).
    std::filesystem::path scriptPath;
    // How many times its seconds an expect, and the screen's coming to rest
    // for a tap, may take on the real clock (at least 1): a machine whose
    // cores are all taken needs longer, a step that holds ends as soon as it
    // does. A manual clock is stepped exactly the step's seconds.
    double patience = 1;

    // Runs the first step on the main run loop (posted; nothing runs before
    // the loop does, so a launch can finish first).
    void start();
    bool isDone() const { return done_; }
    int exitCode() const { return exitCode_; }
    // The index of the next step.
    std::size_t position() const { return next_; }

private:
    void runSteps();
    // The real time a step of these seconds may take (see patience).
    double bound(double seconds) const;
    // False when the step failed.
    bool perform(const ScriptStep& step);
    // Taps until a tap lands (see ui::Driver::tapChecked); false when there
    // is nothing to tap, or when the screen kept changing under the finger
    // or something kept covering the view.
    bool tap(const ScriptStep& step);
    // Steps the run loop until nothing on screen moves; false at the deadline.
    bool waitForRest(double deadline);
    bool snapshot(const ScriptStep& step);
    ui::Driver::TapOutcome tapOnce(const ScriptStep& step);
    // Whether the view a tap step names is on screen (never for a point).
    bool tapTargetOnScreen(const ScriptStep& step) const;
    bool pressKey(ScriptStep::Key key);
    void wait(double seconds);
    // True when the step's condition holds now, else false (manual clock: after
    // stepping it for the step's seconds) or a poll timer that carries on.
    bool expect(const ScriptStep& step);
    bool holds(const ScriptStep& step) const;
    // Whether a view with the step's identifier is on screen (and selected,
    // or painted at its size, when the step asks for that).
    bool shows(const ScriptStep& step) const;
    void pollExpectation(const ScriptStep& step, double deadline);
    // Ends the wait or poll of the timer (the runner's own) and carries on
    // with the next step once the timer's block has returned.
    void endWait(fnd::Timer& timer);
    static void setNetwork(const std::string& state);
    void fail(const ScriptStep& step);
    // "visible texts: "a", "b"" in the log.
    void logVisibleTexts() const;
    void finish(int exitCode, bool quit);

    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    bool done_ = false;
    bool performing_ = false;
    int exitCode_ = 0;
    ui::Driver driver_;
    std::shared_ptr<fnd::Timer> waitTimer_;
};

}  // namespace host
