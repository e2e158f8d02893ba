// Runs a script (Script.h) in the running application, one step at a time
// on the main run loop, through the test driver (ui::Driver), so that a
// script taps and types the way a person would.
//
// Waits are timers on the run loop (common modes, so a drag in progress does
// not hold them up): real time on the system clock; on a manual clock the
// clock is stepped instead. A step that cannot be done (nothing to tap,
// nothing to type into, a snapshot that cannot be written) is logged and
// ends the script with exit code 1, quitting the application. After the
// last step the script is done; `quit` quits with exit code 0.
#pragma once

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
    explicit ScriptRunner(std::vector<ScriptStep> steps);
    ~ScriptRunner() override;

    // Called with the exit code when the script quits (a quit step or a
    // failed step); by default the application terminates.
    std::function<void(int exitCode)> onQuit;
    // Called once after the last step when the script did not quit.
    std::function<void()> onEnd;
    // Where dump writes (standard output by default).
    std::ostream* dumpStream = nullptr;

    // Runs the first step on the main run loop (posted; nothing runs before
    // the loop does, so a launch can finish first).
    void start();
    bool isDone() const { return done_; }
    int exitCode() const { return exitCode_; }
    // The index of the next step.
    std::size_t position() const { return next_; }

private:
    void runSteps();
    // False when the step failed.
    bool perform(const ScriptStep& step);
    void wait(double seconds);
    static void setNetwork(const std::string& state);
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
