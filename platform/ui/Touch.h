// A touch (one finger on the screen, from down to up) and the event that
// carries touches to responders and gesture recognizers. Locations are kept
// in window coordinates (the coordinates of the root of the view tree the
// touch started in) and converted on demand.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

namespace ui {

class View;
class GestureRecognizer;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch : public fnd::Object {
public:
    TouchPhase phase = TouchPhase::Began;
    double timestamp = 0;
    // 1 for a single tap, 2 for the second tap of a double tap, …
    int tapCount = 1;

    // The view the touch was hit-tested to when it began.
    std::shared_ptr<View> view() const { return view_.lock(); }
    // The root of that view's tree.
    std::shared_ptr<View> window() const { return root_.lock(); }
    // The location in the view's coordinates; nothing = window coordinates.
    Point locationInView(const std::shared_ptr<View>& view) const;
    Point previousLocationInView(const std::shared_ptr<View>& view) const;
    // The recognizers that are looking at this touch.
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers() const;

    // --- set by whoever delivers the touch (TouchDispatcher)
    void setView(const std::shared_ptr<View>& view);
    void setWindowLocation(Point location);  // moves the previous location along
    Point windowLocation() const { return location_; }
    void setGestureRecognizers(const std::vector<std::shared_ptr<GestureRecognizer>>& recognizers);
    // The view got touchesBegan for this touch / was cancelled out of it.
    bool viewHasTouch = false;
    bool viewCancelled = false;

private:
    std::weak_ptr<View> view_;
    std::weak_ptr<View> root_;
    Point location_;
    Point previous_;
    std::vector<std::weak_ptr<GestureRecognizer>> recognizers_;
};

class Event : public fnd::Object {
public:
    double timestamp = 0;
    TouchSet allTouches() const { return touches_; }
    TouchSet touchesForView(const std::shared_ptr<View>& view) const;
    void setTouches(TouchSet touches) { touches_ = std::move(touches); }

private:
    TouchSet touches_;
};

}  // namespace ui
