// Gesture recognizers: objects attached to a view that watch the touches
// delivered to it (and to its subviews) and send their actions when they
// recognise a gesture.
//
// States: Possible → Began → Changed… → Ended (continuous gestures: pan, long
// press) or Possible → Ended ("recognized", discrete gestures: tap); Failed
// and Cancelled end the attempt. A finished recognizer is reset to Possible
// before it looks at the next touches.
//
// Interplay. A recognizer that requires another to fail
// (requireGestureRecognizerToFail) waits when it would recognise, and
// recognises only once the other fails (a single tap waiting for a double
// tap, whose time between taps runs on the run loop's clock); if the other
// recognises, the waiting one fails. When one recognizer begins, the others
// looking at the same touches fail unless a delegate lets both recognise
// simultaneously. A recognized gesture with cancelsTouchesInView cancels the
// touches delivered to the view (touchesCancelled).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Badge.h"
#include "platform/foundation/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TargetAction.h"
#include "platform/ui/Touch.h"

namespace fnd {
class Timer;
}

namespace ui {

class View;
class GestureRecognizer;

enum class GestureRecognizerState { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4, Failed = 5 };

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
        (void)recognizer;
        return true;
    }
    virtual bool gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer& recognizer,
                                                                                      GestureRecognizer& other) {
        (void)recognizer;
        (void)other;
        return false;
    }
    virtual bool gestureRecognizer_shouldReceiveTouch(GestureRecognizer& recognizer, Touch& touch) {
        (void)recognizer;
        (void)touch;
        return true;
    }
};

class GestureRecognizer : public fnd::Object {
public:
    using State = GestureRecognizerState;

    GestureRecognizer();
    ~GestureRecognizer() override;

    // --- target-action (the same target and selector twice is one)
    void addTarget(TargetAction action);
    template <class Target, class C, class... Args>
    void addTarget(const std::shared_ptr<Target>& target, void (C::*method)(Args...)) {
        addTarget(TargetAction::member(target, method));
    }
    void removeTarget(const fnd::Object* target);

    State state() const { return state_; }
    std::shared_ptr<View> view() const { return view_.lock(); }
    bool isEnabled() const { return enabled_; }
    // Disabling a recognizer in the middle of a gesture cancels it.
    void setEnabled(bool enabled);

    bool cancelsTouchesInView = true;
    bool delaysTouchesBegan = false;
    bool delaysTouchesEnded = true;
    std::weak_ptr<GestureRecognizerDelegate> delegate;

    // This recognizer recognises only after the other failed.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

    // The centroid of the touches being watched, in the view's coordinates
    // (nothing = window coordinates).
    Point locationInView(const std::shared_ptr<View>& view) const;
    std::size_t numberOfTouches() const;

    // --- called by the touch dispatcher
    virtual void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event);
    virtual void touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event);
    virtual void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event);
    virtual void touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event);
    // Resets a recognizer whose attempt is over (not one still waiting for
    // another to fail or for more taps).
    void resetIfFinished();
    // Whether the view should stop getting these touches.
    bool isCancellingTouches() const;
    bool isFinished() const;
    bool isActive() const { return state_ == State::Began || state_ == State::Changed; }

    // Set by View::addGestureRecognizer.
    void attachToView(fnd::Badge<View>, const std::shared_ptr<View>& view) { view_ = view; }

protected:
    // Moves to a new state, honouring failure requirements, the delegate's
    // veto and simultaneous recognition, and sends the actions.
    void setState(State state);
    // Back to Possible; subclasses clear their own tracking and call up.
    virtual void reset();
    // The touches being watched.
    TouchSet trackedTouches() const;
    // A one-shot timer on the run loop (every mode) that runs the action while
    // this recognizer lives; replaces the previous one.
    void startTimer(double seconds, std::function<void()> action);
    void stopTimer();
    // It would have recognised and waits for another to fail.
    bool isWaitingForFailure() const { return pendingState_.has_value(); }

private:
    bool mayRecognizeAlongside(GestureRecognizer& other);
    bool requirementsPending() const;
    void applyState(State state);
    void failOthersOnSameTouches();
    void requirementChanged(GestureRecognizer& required);
    void sendActions();
    void forget(const TouchSet& touches);

    State state_ = State::Possible;
    bool enabled_ = true;
    std::optional<State> pendingState_;
    std::weak_ptr<View> view_;
    std::vector<TargetAction> actions_;
    std::vector<std::weak_ptr<GestureRecognizer>> requiredToFail_;
    std::vector<std::weak_ptr<GestureRecognizer>> dependents_;
    std::vector<std::weak_ptr<Touch>> touches_;
    std::shared_ptr<fnd::Timer> timer_;
};

}  // namespace ui
