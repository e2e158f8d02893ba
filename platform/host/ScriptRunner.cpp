#include "platform/host/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Timer.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/host/InputRouter.h"
#include "platform/mvc/Facade.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/web/WebView.h"

namespace host {

using render::Snapshot;

namespace {

// Typed text may be a password or a telephone number: the log shows its length only.
std::string loggable(const ScriptStep& step) {
    if (step.kind != ScriptStep::Kind::Type) return step.description();
    return "type (" + std::to_string(fnd::text::utf16Length(step.text)) + " characters)";
}

bool isTap(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    return step.kind == Kind::TapText || step.kind == Kind::TapIdentifier || step.kind == Kind::TapPoint;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

ScriptRunner::~ScriptRunner() {
    if (waitTimer_) waitTimer_->invalidate();
}

void ScriptRunner::start() { fnd::RunLoop::main().post(fnd::bindToOwner(this, &ScriptRunner::runSteps)); }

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
        if (!ok) return fail(step);
        // Written (and flushed) once the tap's handling has returned: a test
        // that kills the process reads from it which taps were done.
        if (isTap(step)) fnd::log("script line %d: tap returned", step.line);
        if (step.kind == ScriptStep::Kind::Quit) return finish(0, true);
        // Nothing more runs; the run ends from outside.
        if (step.kind == ScriptStep::Kind::Stay) return;
    }
}

bool ScriptRunner::perform(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    auto app = ui::Application::sharedApplication();
    bool ok = true;
    switch (step.kind) {
    case Kind::TapText:
    case Kind::TapIdentifier:
    case Kind::TapPoint: ok = tap(step); break;
    case Kind::Drag: {
        // A finger that lands on content still moving stops it where it
        // happens to be, which depends on the machine's load: the drag
        // starts once the screen is at rest, as a tap does.
        if (!waitForRest(fnd::RunLoop::main().now() + bound(kTapRetrySeconds))) {
            fnd::log("script line %d: the screen did not come to rest for the drag", step.line);
            ok = false;
            break;
        }
        int moves = std::max(2, static_cast<int>(std::ceil(step.seconds * 60)));
        ok = step.rest
                 ? driver_.dragAndRest(step.from, step.to, moves, step.seconds / moves, ScriptStep::kDragRestSeconds)
                 : driver_.drag(step.from, step.to, moves, step.seconds / moves);
        break;
    }
    case Kind::Type: ok = driver_.typeText(step.text); break;
    case Kind::Key: ok = pressKey(step.key); break;
    case Kind::ExpectText:
    case Kind::ExpectIdentifier:
    case Kind::ExpectNotText:
    case Kind::ExpectNotIdentifier:
    case Kind::ExpectIdle:
    case Kind::ExpectStill:
    case Kind::ExpectFile: ok = expect(step); break;
    case Kind::Wait: wait(step.seconds); break;
    case Kind::Background: app->enterBackground(); break;
    case Kind::Foreground: app->enterForeground(); break;
    case Kind::Network: setNetwork(step.text); break;
    case Kind::Rotate:
        ui::Device::currentDevice().setOrientation(step.text == "landscape" ? ui::DeviceOrientation::LandscapeLeft
                                                                            : ui::DeviceOrientation::Portrait);
        break;
    case Kind::Notify: mvc::Facade::getInstance()->sendNotification(step.text, fnd::json::parse(step.body)); break;
    case Kind::Snapshot: ok = snapshot(step); break;
    case Kind::Dump: {
        std::ostream& out = dumpStream ? *dumpStream : std::cout;
        out << driver_.dumpTree() << std::flush;
        break;
    }
    case Kind::Texts: logVisibleTexts(); break;
    case Kind::Stay:
    case Kind::Quit: break;
    }
    driver_.settle();
    return ok;
}

ui::Driver::TapOutcome ScriptRunner::tapOnce(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    if (step.kind == Kind::TapPoint) return driver_.tapPointChecked(step.from);
    auto view = step.kind == Kind::TapText ? driver_.viewOnScreenWithText(step.text)
                                           : driver_.viewOnScreenWithAccessibilityIdentifier(step.text);
    return driver_.tapChecked(view);
}

bool ScriptRunner::tapTargetOnScreen(const ScriptStep& step) const {
    using Kind = ScriptStep::Kind;
    if (step.kind == Kind::TapText) return driver_.viewOnScreenWithText(step.text) != nullptr;
    if (step.kind == Kind::TapIdentifier) return driver_.viewOnScreenWithAccessibilityIdentifier(step.text) != nullptr;
    return false;
}

bool ScriptRunner::waitForRest(double deadline) {
    while (driver_.isScreenMoving()) {
        if (fnd::RunLoop::main().now() >= deadline) return false;
        driver_.step(kExpectInterval);
    }
    return true;
}

bool ScriptRunner::snapshot(const ScriptStep& step) {
    // A picture of a screen in mid-glide or mid-zoom shows neither where it
    // came from nor where it goes: the camera waits for rest as a finger does.
    if (!waitForRest(fnd::RunLoop::main().now() + bound(kTapRetrySeconds)))
        fnd::log("script line %d: the screen did not come to rest; the snapshot shows it moving", step.line);
    return Snapshot::writeScreen(step.text);
}

bool ScriptRunner::tap(const ScriptStep& step) {
    using Outcome = ui::Driver::TapOutcome;
    auto& loop = fnd::RunLoop::main();
    const double deadline = loop.now() + bound(kTapRetrySeconds);
    for (;;) {
        // A list still gliding or a page still settling would take the touch
        // to stop itself: the finger waits until the screen is at rest.
        if (!waitForRest(deadline)) {
            fnd::log("script line %d: the screen did not come to rest for the tap", step.line);
            return false;
        }
        Outcome outcome = tapOnce(step);
        if (outcome == Outcome::Landed) return true;
        // Lost: the screen changed under the finger (a row reloaded away, a
        // screen coming in) and the touch did nothing. Nothing although the
        // view is on screen: something passing over it (an alert fading out,
        // a screen sliding away) takes the finger for now. Either way the
        // finger tries again once the screen settles.
        if (outcome == Outcome::Nothing && !tapTargetOnScreen(step)) return false;
        if (loop.now() >= deadline) {
            fnd::log("script line %d: the screen kept changing under the tap or covering its view", step.line);
            return false;
        }
        fnd::log("script line %d: the tap did not reach its view; tapping again", step.line);
        driver_.step(kExpectInterval);
    }
}

bool ScriptRunner::pressKey(ScriptStep::Key key) {
    using Key = ScriptStep::Key;
    switch (key) {
    case Key::Backspace: return driver_.deleteBackward();
    case Key::Return: return driver_.typeText("\n");
    case Key::SelectAll: return driver_.selectAll();
    case Key::Escape: return InputRouter::goBack();
    }
    return false;
}

bool ScriptRunner::shows(const ScriptStep& step) const {
    auto view = driver_.viewOnScreenWithAccessibilityIdentifier(step.text);
    switch (step.state) {
    case ScriptStep::ViewState::Shown: return view != nullptr;
    case ScriptStep::ViewState::Selected: {
        auto control = std::dynamic_pointer_cast<ui::Control>(view);
        return control && control->isSelected();
    }
    case ScriptStep::ViewState::Drawn: {
        // The engine paints a page sized anew a moment after it is measured;
        // a picture from the server is decoded off the UI thread and set later.
        if (auto picture = std::dynamic_pointer_cast<ui::ImageView>(view)) return picture->image() != nullptr;
        auto page = std::dynamic_pointer_cast<web::WebView>(view);
        return page && page->hasDrawnAtItsSize();
    }
    }
    return false;
}

bool ScriptRunner::holds(const ScriptStep& step) const {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
    case Kind::ExpectText: return driver_.viewOnScreenWithText(step.text) != nullptr;
    case Kind::ExpectIdentifier: return shows(step);
    case Kind::ExpectNotText: return driver_.viewOnScreenWithText(step.text) == nullptr;
    case Kind::ExpectNotIdentifier: return !shows(step);
    case Kind::ExpectStill: return !driver_.isScreenMoving() && ui::animationsInFlight() == 0;
    case Kind::ExpectIdle:
        return net::NetworkActivityIndicator::shared().activityCount() == 0 && !driver_.isScreenLoading();
    case Kind::ExpectFile: {
        std::error_code error;
        return std::filesystem::exists(step.text, error);
    }
    default: return true;
    }
}

double ScriptRunner::bound(double seconds) const {
    return fnd::RunLoop::main().manualClock() ? seconds : seconds * std::max(1.0, patience);
}

bool ScriptRunner::expect(const ScriptStep& step) {
    auto& loop = fnd::RunLoop::main();
    double deadline = loop.now() + bound(step.seconds);
    if (holds(step)) return true;
    if (loop.manualClock()) {
        while (loop.now() < deadline) {
            driver_.step(std::min(kExpectInterval, deadline - loop.now()));
            if (holds(step)) return true;
        }
        return false;
    }
    pollExpectation(step, deadline);
    return true;
}

void ScriptRunner::pollExpectation(const ScriptStep& step, double deadline) {
    // Bound to the runner: once it is gone the timer ends itself when due.
    waitTimer_ = fnd::Timer::make(kExpectInterval, true, this, [this, step, deadline](fnd::Timer& timer) {
        if (waitTimer_.get() != &timer) return timer.invalidate();
        bool held = holds(step);
        if (!held && fnd::RunLoop::main().now() < deadline) return;
        endWait(timer);
        if (!held) return fail(step);
    });
    fnd::RunLoop::main().addTimer(waitTimer_, fnd::RunLoopModes::common());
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
    waitTimer_ = fnd::Timer::make(seconds, false, fnd::bindToOwner<fnd::Timer&>(this, [this](fnd::Timer& timer) {
                                      if (waitTimer_.get() == &timer) endWait(timer);
                                  }));
    loop.addTimer(waitTimer_, fnd::RunLoopModes::common());
}

void ScriptRunner::endWait(fnd::Timer& timer) {
    timer.invalidate();
    waitTimer_.reset();
    if (done_) return;
    // The next steps run after the timer's block has returned, never inside
    // it: a step runs the loop (a tap settles the screen, an expect polls),
    // and nothing of this wait may still be firing then.
    fnd::RunLoop::main().post(fnd::bindToOwner(this, &ScriptRunner::runSteps));
}

void ScriptRunner::fail(const ScriptStep& step) {
    fnd::log("script line %d failed: %@", step.line, step.description());
    logVisibleTexts();
    if (!scriptPath.empty()) {
        std::filesystem::path shot = scriptPath;
        shot += fnd::format(".line-%d.png", step.line);
        bool written = Snapshot::writeScreen(shot);
        fnd::log(written ? "the screen at the failure: %@" : "the screen could not be written to %@", shot.string());
    }
    finish(1, true);
}

// Each text is written as a JSON string, so that a text of several lines (a
// question's material above its stem) or with quotes keeps the listing on
// its one line of the log, where a reader of the log looks for all of it.
void ScriptRunner::logVisibleTexts() const {
    std::string texts;
    for (const auto& text : driver_.visibleTexts()) {
        if (!texts.empty()) texts += ", ";
        texts += fnd::json::write(fnd::Value(text)).value_or("\"" + text + "\"");
    }
    fnd::log("visible texts: %@", texts.empty() ? std::string("(none)") : texts);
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
