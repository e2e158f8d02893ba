#include "platform/web/WebScrollView.h"

#include "platform/ui/Touch.h"
#include "platform/web/WebView.h"

namespace web {

WebScrollView::WebScrollView(WebView* owner) : owner_(owner) {}

ui::Point WebScrollView::locationInOwner(const ui::TouchSet& touches) const {
    if (touches.empty() || !owner_) return {};
    return touches.front()->locationInView(owner_->self<ui::View>());
}

void WebScrollView::touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>&) {
    if (owner_) owner_->pointerDown(locationInOwner(touches));
}

void WebScrollView::touchesMoved(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>&) {
    if (owner_) owner_->pointerMove(locationInOwner(touches));
}

void WebScrollView::touchesEnded(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>&) {
    if (owner_) owner_->pointerUp(locationInOwner(touches));
}

// The drag became a scroll: the page hears the button go up where the
// finger started moving, so no click lands on it.
void WebScrollView::touchesCancelled(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>&) {
    if (owner_) owner_->pointerUp({-1, -1});
    (void)touches;
}

void WebScrollView::contentOffsetDidChange() {
    if (owner_) owner_->scrollViewDidMove();
}

}  // namespace web
