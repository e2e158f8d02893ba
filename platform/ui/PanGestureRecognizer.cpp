/*
 * Tracks a pan in window coordinates. touchesBegan records the start point, and touchesMoved
 * updates the last point and the velocity. touchesMoved also takes the state from Possible to
 * Began once the hysteresis is passed and mayBegin agrees, then to Changed. touchesEnded ends or
 * fails the pan. Translation and velocity are converted to a view's coordinates only when asked
 * for. setTranslation moves the origin so that the current translation reads as the given value.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/View.h"

QD_REGISTER_CLASS_AS(ui::PanGestureRecognizer, "PanGestureRecognizer");

namespace ui {

namespace {
// A window-space vector as seen in a view's coordinates.
Point vectorInView(Point vector, const std::shared_ptr<View>& view) {
    if (!view) return vector;
    // Subtracting the converted origin cancels the view's position, so only the vector itself is
    // mapped.
    Point a = view->convertPointFromView({0, 0}, nullptr);
    Point b = view->convertPointFromView(vector, nullptr);
    return {b.x - a.x, b.y - a.y};
}
}  // namespace

Point PanGestureRecognizer::current() const { return locationInView(nullptr); }

Point PanGestureRecognizer::translationInView(const std::shared_ptr<View>& view) const {
    // After the fingers lift there are no touches to read, so the last recorded point is used.
    Point now = numberOfTouches() > 0 ? current() : last_;
    return vectorInView({now.x - origin_.x, now.y - origin_.y}, view);
}

void PanGestureRecognizer::setTranslation(Point translation, const std::shared_ptr<View>& view) {
    Point now = numberOfTouches() > 0 ? current() : last_;
    Point inWindow = translation;
    if (view) {
        Point a = view->convertPointToView({0, 0}, nullptr);
        Point b = view->convertPointToView(translation, nullptr);
        inWindow = {b.x - a.x, b.y - a.y};
    }
    // Example: with the finger at (50,40), a requested translation of (0,0) puts the origin at
    // (50,40), so the next read gives zero.
    origin_ = {now.x - inWindow.x, now.y - inWindow.y};
}

Point PanGestureRecognizer::velocityInView(const std::shared_ptr<View>& view) const {
    return vectorInView(velocity_, view);
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    if (isFinished()) return;
    GestureRecognizer::touchesBegan(touches, event);
    if (numberOfTouches() > maximumNumberOfTouches) {
        if (isActive()) return;  // extra fingers are ignored once panning
        setState(State::Failed);
        return;
    }
    // A finger added while still Possible restarts the origin; once the pan has begun, the origin
    // stays where it is.
    if (state() == State::Possible) {
        origin_ = current();
        last_ = origin_;
        lastTime_ = touches.empty() ? 0 : touches.front()->timestamp;
    }
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)event;
    Point now = current();
    double time = touches.empty() ? lastTime_ : touches.front()->timestamp;
    // A move without a later timestamp keeps the previous velocity and avoids dividing by zero.
    if (time > lastTime_) velocity_ = {(now.x - last_.x) / (time - lastTime_), (now.y - last_.y) / (time - lastTime_)};
    last_ = now;
    lastTime_ = time;
    if (state() == State::Possible) {
        if (numberOfTouches() >= minimumNumberOfTouches &&
            std::hypot(now.x - origin_.x, now.y - origin_.y) > kHysteresis) {
            // With no mayBegin set, the pan begins.
            setState(!mayBegin || mayBegin(*this) ? State::Began : State::Failed);
        }
    } else if (isActive()) {
        setState(State::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    // The lift point becomes the last point, so a translation read after the end includes the
    // final stretch.
    if (!touches.empty()) last_ = touches.front()->locationInView(nullptr);
    if (isActive()) {
        setState(State::Ended);
    } else if (state() == State::Possible) {
        setState(State::Failed);
    }
    GestureRecognizer::touchesEnded(touches, event);
}

void PanGestureRecognizer::reset() {
    velocity_ = {};
    GestureRecognizer::reset();
}

}  // namespace ui
