// What a scroll view tells its delegate, in the platform's order:
//
//   drag:            willBeginDragging, didScroll…, didEndDragging(decelerate)
//   then, when the content keeps moving (a flick, a page settling, a bounce
//   back): willBeginDecelerating, didScroll…, didEndDecelerating
//   programmatic:    setContentOffset(animated) → didScroll… then
//                    didEndScrollingAnimation (not for an unanimated change)
//   zoom:            didZoom… (then didEndZooming for an animated change)
//   scroll to top:   shouldScrollToTop, didScroll…, didScrollToTop
//
// didEndDecelerating comes only after a drag that ended with decelerate =
// true. Every default does what the platform does when the delegate does not
// answer.
#pragma once

#include <memory>

namespace ui {

class ScrollView;
class View;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    virtual void scrollViewDidScroll(const std::shared_ptr<ScrollView>& scrollView) { (void)scrollView; }
    virtual void scrollViewWillBeginDragging(const std::shared_ptr<ScrollView>& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ScrollView>& scrollView,
                                                         bool decelerate) {
        (void)scrollView;
        (void)decelerate;
    }
    virtual void scrollViewWillBeginDecelerating(const std::shared_ptr<ScrollView>& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndDecelerating(const std::shared_ptr<ScrollView>& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndScrollingAnimation(const std::shared_ptr<ScrollView>& scrollView) { (void)scrollView; }

    // The view that zooming scales; nothing = the scroll view does not zoom.
    virtual std::shared_ptr<View> viewForZoomingInScrollView(const std::shared_ptr<ScrollView>& scrollView) {
        (void)scrollView;
        return nullptr;
    }
    virtual void scrollViewDidZoom(const std::shared_ptr<ScrollView>& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndZooming_withView_atScale(const std::shared_ptr<ScrollView>& scrollView,
                                                          const std::shared_ptr<View>& view, double scale) {
        (void)scrollView;
        (void)view;
        (void)scale;
    }

    virtual bool scrollViewShouldScrollToTop(const std::shared_ptr<ScrollView>& scrollView) {
        (void)scrollView;
        return true;
    }
    virtual void scrollViewDidScrollToTop(const std::shared_ptr<ScrollView>& scrollView) { (void)scrollView; }
};

}  // namespace ui
