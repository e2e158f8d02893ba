/*
 * Keeps a touch's locations in root coordinates and converts them into any view on request. The
 * hit view, that view's root and the recognizers are held only through weak pointers, so a touch
 * keeps none of them alive.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace ui {

namespace {
Point fromWindow(Point p, const std::shared_ptr<View>& view) {
    // Converting from nullptr reads the point as root coordinates; with no view given, the root
    // coordinates are returned unchanged.
    return view ? view->convertPointFromView(p, nullptr) : p;
}
}  // namespace

Point Touch::locationInView(const std::shared_ptr<View>& view) const { return fromWindow(location_, view); }

Point Touch::previousLocationInView(const std::shared_ptr<View>& view) const { return fromWindow(previous_, view); }

std::vector<std::shared_ptr<GestureRecognizer>> Touch::gestureRecognizers() const {
    std::vector<std::shared_ptr<GestureRecognizer>> list;
    for (const auto& weak : recognizers_) {
        // Recognizers that have been freed drop out of the returned list.
        if (auto recognizer = weak.lock()) list.push_back(recognizer);
    }
    return list;
}

void Touch::setView(const std::shared_ptr<View>& view) {
    view_ = view;
    std::shared_ptr<View> root = view;
    while (root && root->superview()) root = root->superview();
    root_ = root;
}

void Touch::setWindowLocation(Point location) {
    // On Began the previous location is set to the new one, so the first move is measured from the
    // down point and not from the default point.
    previous_ = phase == TouchPhase::Began ? location : location_;
    location_ = location;
}

void Touch::setGestureRecognizers(const std::vector<std::shared_ptr<GestureRecognizer>>& recognizers) {
    recognizers_.assign(recognizers.begin(), recognizers.end());
}

TouchSet Event::touchesForView(const std::shared_ptr<View>& view) const {
    TouchSet list;
    for (const auto& touch : touches_) {
        // Compares pointers: a touch whose view has been freed matches a null view.
        if (touch->view() == view) list.push_back(touch);
    }
    return list;
}

}  // namespace ui
