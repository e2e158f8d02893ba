/*
 * Each touch goes through touchDown, any number of touchMoved and then one touchUp or
 * touchCancelled; calls made after Ended or Cancelled are ignored. deliver hands every phase first
 * to the touch's recognizers and then to the hit view, unless a recognizer cancels touches in the
 * view. Apart from the touches themselves, the dispatcher keeps only the last tap's time, place
 * and count, which number the next tap.
 */
#include "platform/ui/TouchDispatcher.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace ui {

namespace {

// The recognizers of the view and its superviews, nearest first, that agree to look at the touch.
std::vector<std::shared_ptr<GestureRecognizer>> recognizersFor(const ViewPtr& hit, Touch& touch) {
    std::vector<std::shared_ptr<GestureRecognizer>> list;
    for (ViewPtr view = hit; view; view = view->superview()) {
        for (const auto& recognizer : view->gestureRecognizers()) {
            if (!recognizer->isEnabled()) continue;
            // A recognizer left finished by an earlier touch is reset before the delegate is
            // asked, so it takes the new touch from its start.
            recognizer->resetIfFinished();
            auto delegate = recognizer->delegate.lock();
            // A recognizer with no delegate always takes the touch.
            if (delegate && !delegate->gestureRecognizer_shouldReceiveTouch(*recognizer, touch)) continue;
            list.push_back(recognizer);
        }
    }
    return list;
}

// Recognizers and views take the phases through methods of the same names.
template <class Receiver>
void deliverPhase(Receiver& receiver, TouchPhase phase, const TouchSet& touches, const std::shared_ptr<Event>& event) {
    switch (phase) {
    case TouchPhase::Began: receiver.touchesBegan(touches, event); break;
    case TouchPhase::Moved:
    // Stationary is delivered as touchesMoved, so receivers need only the four methods.
    case TouchPhase::Stationary: receiver.touchesMoved(touches, event); break;
    case TouchPhase::Ended: receiver.touchesEnded(touches, event); break;
    case TouchPhase::Cancelled: receiver.touchesCancelled(touches, event); break;
    }
}

}  // namespace

std::shared_ptr<Touch> TouchDispatcher::touchDown(const std::shared_ptr<View>& root, Point point) {
    double now = fnd::RunLoop::main().now();
    auto touch = std::make_shared<Touch>();
    touch->timestamp = now;
    // The tap count is worked out before hit-testing, so a tap that lands on nothing still counts
    // toward a double tap.
    touch->tapCount = nextTapCount(point, now);
    touch->setWindowLocation(point);
    // This event exists only for hitTest; the touch's own events are made in deliver.
    auto probe = std::make_shared<Event>();
    probe->timestamp = now;
    ViewPtr hit = root ? root->hitTest(point, probe) : nullptr;
    // On a miss the touch has no view and no recognizers. Later calls on it still record tap state
    // but deliver to nobody.
    if (!hit) return touch;
    touch->setView(hit);
    touch->setGestureRecognizers(recognizersFor(hit, *touch));
    deliver(touch, TouchPhase::Began);
    return touch;
}

void TouchDispatcher::touchMoved(const std::shared_ptr<Touch>& touch, Point point) {
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Cancelled) return;
    touch->timestamp = fnd::RunLoop::main().now();
    touch->phase = TouchPhase::Moved;
    touch->setWindowLocation(point);
    deliver(touch, TouchPhase::Moved);
}

void TouchDispatcher::touchUp(const std::shared_ptr<Touch>& touch, Point point) {
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Cancelled) return;
    touch->timestamp = fnd::RunLoop::main().now();
    touch->phase = TouchPhase::Ended;
    touch->setWindowLocation(point);
    // Recorded when the finger lifts; the next touchDown compares its time and place with these.
    lastTapTime_ = touch->timestamp;
    lastTapPoint_ = point;
    lastTapCount_ = touch->tapCount;
    deliver(touch, TouchPhase::Ended);
}

void TouchDispatcher::touchCancelled(const std::shared_ptr<Touch>& touch) {
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Cancelled) return;
    touch->timestamp = fnd::RunLoop::main().now();
    touch->phase = TouchPhase::Cancelled;
    // A cancelled touch ends the multi-tap run, so the next tap counts 1.
    lastTapCount_ = 0;
    deliver(touch, TouchPhase::Cancelled);
}

void TouchDispatcher::deliver(const std::shared_ptr<Touch>& touch, TouchPhase phase) {
    auto event = std::make_shared<Event>();
    event->timestamp = touch->timestamp;
    event->setTouches({touch});
    const TouchSet touches{touch};
    auto recognizers = touch->gestureRecognizers();
    for (const auto& recognizer : recognizers) {
        // Finished recognizers miss later phases until they are reset.
        if (recognizer->isEnabled() && !recognizer->isFinished()) deliverPhase(*recognizer, phase, touches, event);
    }

    auto view = touch->view();
    if (view && !touch->viewCancelled) {
        bool cancelled = false;
        // Checked after the recognizers have seen this phase, so a recognizer that recognises on
        // this very phase already keeps it from the view.
        for (const auto& recognizer : recognizers) cancelled = cancelled || recognizer->isCancellingTouches();
        if (cancelled) {
            cancelTouchForView(touch);
        } else {
            // Recorded only when Began actually reached the view; cancelTouchForView sends
            // touchesCancelled only when this is set.
            if (phase == TouchPhase::Began) touch->viewHasTouch = true;
            deliverPhase(*view, phase, touches, event);
        }
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // Once the touch has ended, finished recognizers are reset so that they are ready for the
        // next touch.
        for (const auto& recognizer : recognizers) recognizer->resetIfFinished();
    }
}

void TouchDispatcher::cancelTouchForView(const std::shared_ptr<Touch>& touch) {
    if (!touch || touch->viewCancelled) return;
    // Set before the view is checked, so even with the view gone, deliver stops sending to it and
    // repeated calls do nothing.
    touch->viewCancelled = true;
    auto view = touch->view();
    // A view that never got touchesBegan is not sent touchesCancelled.
    if (!view || !touch->viewHasTouch) return;
    auto event = std::make_shared<Event>();
    event->timestamp = touch->timestamp;
    event->setTouches({touch});
    view->touchesCancelled({touch}, event);
}

int TouchDispatcher::nextTapCount(Point point, double now) {
    // Example: a tap lifted at t = 10.0 at (100, 100) with count 1, and a new touch at t = 10.2 at
    // (120, 115). The distance is 25 ≤ 45 and the interval 0.2 ≤ 0.35, so the count is 2. With the
    // initial lastTapCount_ of 0 the count is 1.
    bool continues = lastTapCount_ > 0 && now - lastTapTime_ <= kMultiTapInterval &&
                     std::hypot(point.x - lastTapPoint_.x, point.y - lastTapPoint_.y) <= kMultiTapDistance;
    return continues ? lastTapCount_ + 1 : 1;
}

}  // namespace ui
