#include "platform/host/ScriptRunner.h"

#include <iostream>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Timer.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextField.h"

namespace host {

using render::Snapshot;

namespace {

// Typed text may be a password or a telephone number: the log shows its length only.
std::string loggable(const ScriptStep& step) {
    if (step.kind != ScriptStep::Kind::Type) return step.description();
    return "type (" + std::to_string(fnd::text::utf16Length(step.text)) + " characters)";
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

ScriptRunner::~ScriptRunner() {
    if (waitTimer_) waitTimer_->invalidate();
}

void ScriptRunner::start() {
    std::weak_ptr<ScriptRunner> weak = weakSelf<ScriptRunner>();
    fnd::RunLoop::main().post([weak] {
        if (auto runner = weak.lock()) runner->runSteps();
    });
}

void ScriptRunner::runSteps() {
    // A step runs the run loop (taps settle, waits pass time), which may fire
    // the wait timer; the loop below then carries on, not a second one.
    if (performing_) return;
    while (!done_ && !waitTimer_) {
        if (next_ >= steps_.size()) return finish(0, false);
        const ScriptStep& step = steps_[next_++];
        fnd::log("script line %d: %@", step.line, loggable(step));
        performing_ = true;
        bool ok = perform(step);
        performing_ = false;
        if (!ok) return finish(1, true);
        if (step.kind == ScriptStep::Kind::Quit) return finish(0, true);
    }
}

bool ScriptRunner::perform(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    auto app = ui::Application::sharedApplication();
    bool ok = true;
    switch (step.kind) {
        case Kind::TapText: ok = driver_.tapText(step.text); break;
        case Kind::TapIdentifier: ok = driver_.tapIdentifier(step.text); break;
        case Kind::Type: ok = driver_.typeText(step.text); break;
        case Kind::Wait: wait(step.seconds); break;
        case Kind::Background: app->enterBackground(); break;
        case Kind::Foreground: app->enterForeground(); break;
        case Kind::Network: setNetwork(step.text); break;
        case Kind::Snapshot: ok = Snapshot::writeScreen(step.text); break;
        case Kind::Dump: {
            std::ostream& out = dumpStream ? *dumpStream : std::cout;
            out << driver_.dumpTree() << std::flush;
            break;
        }
        case Kind::Quit: break;
    }
    driver_.settle();
    if (!ok) fnd::log("script line %d failed: %@", step.line, loggable(step));
    return ok;
}

void ScriptRunner::setNetwork(const std::string& state) {
    using Status = net::ReachabilityStatus;
    std::optional<Status> status;
    if (state == "offline") status = Status::NotReachable;
    else if (state == "wwan") status = Status::ReachableViaWWAN;
    else if (state == "wifi") status = Status::ReachableViaWiFi;
    net::ReachabilityManager::sharedManager()->setOverrideStatus(status);
}

void ScriptRunner::wait(double seconds) {
    auto& loop = fnd::RunLoop::main();
    if (loop.manualClock()) return driver_.step(seconds);
    std::weak_ptr<ScriptRunner> weak = weakSelf<ScriptRunner>();
    waitTimer_ = fnd::Timer::make(seconds, false, [weak](fnd::Timer&) {
        auto runner = weak.lock();
        if (!runner) return;
        runner->waitTimer_.reset();
        runner->runSteps();
    });
    loop.addTimer(waitTimer_, fnd::RunLoopModes::common());
}

void ScriptRunner::finish(int exitCode, bool quit) {
    done_ = true;
    exitCode_ = exitCode;
    if (!quit) {
        if (onEnd) onEnd();
        return;
    }
    if (onQuit) return onQuit(exitCode);
    ui::Application::sharedApplication()->terminate();
}

}  // namespace host
