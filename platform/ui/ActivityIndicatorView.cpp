/*
 * Keeps a spinner view whose frame size follows its style: 37 by 37 points for WhiteLarge and 20
 * by 20 for White and Gray. A new indicator is hidden and ignores touches. startAnimating shows
 * it, and stopAnimating hides it again only while hidesWhenStopped is on.
 */
#include "platform/ui/ActivityIndicatorView.h"

QD_REGISTER_CLASS_AS(ui::ActivityIndicatorView, "ActivityIndicatorView");

namespace ui {

namespace {
Size sizeOf(ActivityIndicatorViewStyle style) {
    return style == ActivityIndicatorViewStyle::WhiteLarge ? Size{37, 37} : Size{20, 20};
}
}  // namespace

ActivityIndicatorView::ActivityIndicatorView() : ActivityIndicatorView(ActivityIndicatorViewStyle::White) {}

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style)
    : View(Rect{{0, 0}, sizeOf(style)}), style_(style) {
    userInteractionEnabled = false;
    setHidden(true);
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style) {
    style_ = style;
    // Resizing keeps the center in place. For example, a White view at (0, 0, 20, 20) switched to
    // WhiteLarge becomes (-8.5, -8.5, 37, 37).
    Rect f = frame();
    setFrame({f.center().x - sizeOf(style).width / 2, f.center().y - sizeOf(style).height / 2, sizeOf(style).width,
              sizeOf(style).height});
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

Size ActivityIndicatorView::sizeThatFits(Size size) const {
    (void)size;
    // The proposed size plays no part; the style alone decides the size.
    return sizeOf(style_);
}

}  // namespace ui
