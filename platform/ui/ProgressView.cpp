/*
 * Keeps the bar's progress within 0…1 and marks the view for redrawing on every set.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>

QD_REGISTER_CLASS_AS(ui::ProgressView, "ProgressView");

namespace ui {

void ProgressView::setProgress(double progress, bool animated) {
    (void)animated;
    // E.g. 1.5 is stored as 1, and −0.2 as 0.
    progress_ = std::clamp(progress, 0.0, 1.0);
    setNeedsDisplay();
}

}  // namespace ui
