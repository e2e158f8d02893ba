/*
 * Keeps a row of star views in step with a count and a rating. setMaxRate grows or shrinks the
 * vector, attachStars adds missing stars as subviews, refresh pushes each star's fill from
 * fillOfStar, and layoutSubviews sizes them. Attaching waits until the view is owned by a shared
 * pointer. Stars made in the constructor therefore join later, during layout or on moving to a
 * superview.
 */
#include "shell/QXRateView.h"

#include <algorithm>

QD_REGISTER_CLASS(QXRateView);

QXRateView::QXRateView() { baseInit(); }

QXRateView::QXRateView(const ui::Rect& frame) : View(frame) { baseInit(); }

void QXRateView::baseInit() {
    rate_ = 0;
    setMaxRate(5);
}

double QXRateView::fillOfStar(float rate, int index) {
    // Example with rate 3.8: index 2 gives 1 because 3.8 ≥ 3, index 3 gives 0.8, and index 4 gives
    // 0 because 3.8 ≤ 4.
    if (rate >= static_cast<float>(index + 1)) return 1;
    if (rate <= static_cast<float>(index)) return 0;
    return static_cast<double>(rate) - index;
}

void QXRateView::setRate(float rate) {
    rate_ = rate;
    refresh();
}

void QXRateView::setMaxRate(int count) {
    maxRate_ = count;
    while (static_cast<int>(rateViews_.size()) < count)
        rateViews_.push_back(std::make_shared<QXStartView>(minImageSize));
    // A negative count is treated as zero here, so every star is removed; the growth loop above
    // adds none for it.
    while (static_cast<int>(rateViews_.size()) > std::max(count, 0)) {
        rateViews_.back()->removeFromSuperview();
        rateViews_.pop_back();
    }
    attachStars();
    setNeedsLayout();
    refresh();
}

// Stars join the view once it lives in a shared pointer (not yet while it is
// being constructed).
void QXRateView::attachStars() {
    if (weak_from_this().expired()) return;
    for (const auto& star : rateViews_)
        if (star->superview().get() != this) addSubview(star);
}

void QXRateView::refresh() {
    for (std::size_t i = 0; i < rateViews_.size(); ++i) rateViews_[i]->setValue(fillOfStar(rate_, static_cast<int>(i)));
}

void QXRateView::layoutSubviews() {
    View::layoutSubviews();
    attachStars();
    // At least one slot, so the width division never divides by zero when maxRate is 0 or
    // negative.
    const int n = std::max(maxRate_, 1);
    const ui::Size size = frame().size;
    // Example: width 100, no side margins, midMargin 4 and five stars give (100 − 16) / 5 = 16.8
    // per star.
    float width = static_cast<float>((size.width - leftMargin - rightMargin - midMargin * (n - 1)) / n);
    double w = std::max(static_cast<double>(width), minImageSize.size.width);
    double h = std::max(size.height, minImageSize.size.height);
    for (std::size_t i = 0; i < rateViews_.size(); ++i)
        rateViews_[i]->setFrame({leftMargin + static_cast<double>(i) * (w + midMargin), 0, w, h});
}
