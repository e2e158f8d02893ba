/*
 * Turns touches into fractions: touchesBegan arms the strip, each move reports the first touch's
 * fraction through didWillSetSeekTo, and lifting reports it through didSeekTo and disarms.
 */
#include "live/player/SeekBarView.h"

#include <algorithm>

#include "platform/ui/Color.h"
#include "platform/ui/Touch.h"

SeekBarView::SeekBarView() { setBackgroundColor(ui::Color::white(1, 0)); }

double SeekBarView::fractionAt(double x) const {
    double width = bounds().size.width;
    // A strip with no width yet reports 0 instead of dividing by zero.
    if (width <= 0) return 0;
    // Example: x = 150 on a 100-point strip gives 1.5, clamped to 1; x = -20 gives 0.
    return std::clamp(x / width, 0.0, 1.0);
}

double SeekBarView::fractionOf(const ui::TouchSet& touches) {
    // An empty touch set counts as the start of the strip.
    if (touches.empty()) return 0;
    return fractionAt(touches.front()->locationInView(self<SeekBarView>()).x);
}

void SeekBarView::touchesBegan(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) { touchStarted = true; }

void SeekBarView::touchesMoved(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>&) {
    if (!touchStarted) return;
    if (auto target = delegate.lock()) target->didWillSetSeekTo(fractionOf(touches));
}

void SeekBarView::touchesEnded(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>&) {
    if (!touchStarted) return;
    if (auto target = delegate.lock()) target->didSeekTo(fractionOf(touches));
    // Cleared even when there is no delegate, so moves after the lift report nothing until the
    // next touchesBegan.
    touchStarted = false;
}
