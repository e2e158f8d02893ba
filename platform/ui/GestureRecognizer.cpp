/*
 * Implements the state machine shared by gesture recognizers. Touches from the dispatcher are
 * tracked weakly, and every state change goes through setState. setState decides whether a
 * recognition happens now, waits for required recognizers to fail, or fails. Recognizers on the
 * same touches exclude each other unless a delegate lets both run; dependents hear the outcome
 * through requirementChanged. Applying a state sends the target actions and, with
 * cancelsTouchesInView, cancels the tracked touches for their views; a finished recognizer with no
 * touches left resets to Possible.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/foundation/Timer.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/View.h"

namespace ui {

namespace {
// The two states in which a gesture counts as recognised, and so the only ones that wait on
// requirements and exclude others.
bool isRecognition(GestureRecognizerState state) {
    return state == GestureRecognizerState::Began || state == GestureRecognizerState::Ended;
}

template <class T>
void dropExpired(std::vector<std::weak_ptr<T>>& list) {
    std::erase_if(list, [](const std::weak_ptr<T>& weak) { return weak.expired(); });
}
}  // namespace

GestureRecognizer::GestureRecognizer() = default;

GestureRecognizer::~GestureRecognizer() {
    // Invalidated so a pending timer action cannot run once the recognizer is gone.
    if (timer_) timer_->invalidate();
}

// A target-action equal to one already present is not added again, so it runs once per state
// change.
void GestureRecognizer::addTarget(TargetAction action) {
    for (const auto& existing : actions_) {
        if (existing.sameAs(action)) return;
    }
    actions_.push_back(std::move(action));
}

void GestureRecognizer::removeTarget(const fnd::Object* target) {
    // A null target removes every action.
    std::erase_if(actions_, [&](const TargetAction& action) { return !target || action.hasTarget(target); });
}

void GestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) return;
    // An active recognizer is cancelled, which sends its actions; a Possible one loses its timer
    // and any recognition it was waiting to replay. Either way its touches are dropped and a
    // finished state returns to Possible.
    if (isActive()) {
        setState(State::Cancelled);
    } else if (state_ == State::Possible) {
        stopTimer();
        pendingState_.reset();
    }
    touches_.clear();
    resetIfFinished();
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
    // Null and self are ignored. Both directions of the link are stored weakly and read through
    // lock, so either recognizer can be freed first.
    if (!other || other.get() == this) return;
    requiredToFail_.push_back(other);
    other->dependents_.push_back(weakSelf<GestureRecognizer>());
}

// The centroid of the live touches: touches at {0, 0} and {10, 20} give {5, 10}; with no touches
// it is {0, 0}.
Point GestureRecognizer::locationInView(const std::shared_ptr<View>& view) const {
    auto touches = trackedTouches();
    if (touches.empty()) return {};
    Point sum;
    for (const auto& touch : touches) {
        Point p = touch->locationInView(view);
        sum.x += p.x;
        sum.y += p.y;
    }
    return {sum.x / double(touches.size()), sum.y / double(touches.size())};
}

std::size_t GestureRecognizer::numberOfTouches() const { return trackedTouches().size(); }

TouchSet GestureRecognizer::trackedTouches() const {
    TouchSet touches;
    for (const auto& weak : touches_) {
        if (auto touch = weak.lock()) touches.push_back(touch);
    }
    return touches;
}

void GestureRecognizer::touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)event;
    // Freed touches are pruned before the new ones are appended.
    dropExpired(touches_);
    touches_.insert(touches_.end(), touches.begin(), touches.end());
}

void GestureRecognizer::touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)touches;
    (void)event;
}

void GestureRecognizer::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)event;
    forget(touches);
}

void GestureRecognizer::touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)event;
    // A cancelled touch cancels an active recognizer and fails one still Possible; one already
    // finished keeps its state.
    if (isActive()) {
        setState(State::Cancelled);
    } else if (state_ == State::Possible) {
        setState(State::Failed);
    }
    forget(touches);
}

void GestureRecognizer::forget(const TouchSet& touches) {
    // Also drops entries whose touch has already been freed.
    std::erase_if(touches_, [&](const std::weak_ptr<Touch>& weak) {
        auto touch = weak.lock();
        return !touch || std::find(touches.begin(), touches.end(), touch) != touches.end();
    });
}

bool GestureRecognizer::isFinished() const {
    return state_ == State::Ended || state_ == State::Cancelled || state_ == State::Failed;
}

bool GestureRecognizer::isCancellingTouches() const {
    // True only when cancelsTouchesInView is set, and then while the gesture is active or has
    // ended.
    return cancelsTouchesInView && (isActive() || state_ == State::Ended);
}

void GestureRecognizer::resetIfFinished() {
    if (isFinished()) reset();
}

// Back to Possible with no timer, no waiting recognition and no tracked touches.
void GestureRecognizer::reset() {
    stopTimer();
    pendingState_.reset();
    state_ = State::Possible;
    touches_.clear();
}

void GestureRecognizer::startTimer(double seconds, std::function<void()> action) {
    // One timer at a time: starting one invalidates the last. The new timer is added in the common
    // run-loop modes.
    stopTimer();
    timer_ = fnd::Timer::make(seconds, false, this, std::move(action));
    fnd::RunLoop::main().addTimer(timer_, fnd::RunLoopModes::common());
}

void GestureRecognizer::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

// --- state machine

bool GestureRecognizer::requirementsPending() const {
    // A requirement pends while the other recognizer exists, is enabled and has not failed; a
    // freed or disabled one counts as failed.
    return std::any_of(requiredToFail_.begin(), requiredToFail_.end(), [](const auto& weak) {
        auto other = weak.lock();
        return other && other->isEnabled() && other->state() != State::Failed;
    });
}

bool GestureRecognizer::mayRecognizeAlongside(GestureRecognizer& other) {
    auto mine = delegate.lock();
    auto theirs = other.delegate.lock();
    // Either delegate may allow both to recognise; the other's delegate is asked with the two
    // recognizers swapped.
    return (mine && mine->gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(*this, other)) ||
           (theirs && theirs->gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(other, *this));
}

void GestureRecognizer::setState(State state) {
    // Holds a strong reference so that a delegate or action dropping the last owner cannot free
    // this recognizer mid-call.
    auto keep = self<GestureRecognizer>();
    // Only a first recognition from Possible goes through these checks; every other change is
    // applied directly.
    if (state_ == State::Possible && isRecognition(state)) {
        // The wanted state is stored here, and requirementChanged replays it once every required
        // recognizer has failed.
        if (requirementsPending()) {
            pendingState_ = state;
            return;
        }
        auto mine = delegate.lock();
        if (mine && !mine->gestureRecognizerShouldBegin(*this)) {
            applyState(State::Failed);
            return;
        }
        // Another recognizer already active on the same touches wins unless a delegate lets both
        // run; this one then fails.
        for (const auto& touch : trackedTouches()) {
            for (const auto& other : touch->gestureRecognizers()) {
                if (other.get() != this && other->isActive() && !mayRecognizeAlongside(*other)) {
                    applyState(State::Failed);
                    return;
                }
            }
        }
        applyState(state);
        // Once this one recognises, others still Possible on the same touches fail, unless they
        // may run alongside it or are waiting on it.
        failOthersOnSameTouches();
        return;
    }
    // A Possible recognizer that fails also drops any recognition it was waiting to replay.
    if (state_ == State::Possible && state == State::Failed && pendingState_) pendingState_.reset();
    applyState(state);
}

void GestureRecognizer::applyState(State state) {
    state_ = state;
    // Any final state stops the timer, so its action cannot fire afterwards.
    if (state == State::Failed || state == State::Cancelled || state == State::Ended) stopTimer();
    // Touches are cancelled each time a state is applied while this holds, not only the first
    // time.
    if (isCancellingTouches()) {
        for (const auto& touch : trackedTouches()) TouchDispatcher::cancelTouchForView(touch);
    }
    // Actions go out for every state except Failed and Possible.
    if (state != State::Failed && state != State::Possible) sendActions();
    // Those waiting for this one to fail hear the outcome.
    if (state == State::Failed || isRecognition(state)) {
        dropExpired(dependents_);
        // Copied before the loop, because a dependent's reaction can change the list.
        auto dependents = dependents_;
        for (const auto& weak : dependents) {
            if (auto dependent = weak.lock()) dependent->requirementChanged(*this);
        }
    }
    // A discrete gesture whose touches are gone starts over.
    if (isFinished() && trackedTouches().empty()) reset();
}

void GestureRecognizer::failOthersOnSameTouches() {
    for (const auto& touch : trackedTouches()) {
        for (const auto& other : touch->gestureRecognizers()) {
            // Only recognizers still Possible are failed; active ones were already handled by the
            // checks in setState.
            if (other.get() == this || other->state() != State::Possible) continue;
            if (mayRecognizeAlongside(*other)) continue;
            // One waiting for this one to fail hears it through requirementChanged.
            bool waitsForThis = std::any_of(other->requiredToFail_.begin(), other->requiredToFail_.end(),
                                            [this](const auto& weak) { return weak.lock().get() == this; });
            // Failing through setState lets that recognizer's own dependents hear of it in turn.
            if (!waitsForThis) other->setState(State::Failed);
        }
    }
}

void GestureRecognizer::requirementChanged(GestureRecognizer& required) {
    // Called when a required recognizer fails or recognises; once this one has left Possible, it
    // ignores the news.
    if (state_ != State::Possible) return;
    if (required.state() != State::Failed) {
        // The other recognised: this one cannot.
        pendingState_.reset();
        setState(State::Failed);
        return;
    }
    // With the last requirement failed, the stored recognition is replayed through setState, so it
    // passes the delegate and exclusion checks at that point.
    if (pendingState_ && !requirementsPending()) {
        State wanted = *pendingState_;
        pendingState_.reset();
        setState(wanted);
    }
}

void GestureRecognizer::sendActions() {
    auto keep = self<GestureRecognizer>();
    // The actions are copied so that a target that adds or removes targets mid-call does not
    // disturb the loop. Each action is performed with this recognizer and a null second argument.
    auto actions = actions_;
    for (const auto& action : actions) action.perform(keep, nullptr);
}

}  // namespace ui
