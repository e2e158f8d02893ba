/*
 * Samples offsets while the pager moves, and turns them into a rest: a whole-page row and a
 * direction.
 */
#include "mocks/hall/QXPageRestTracker.h"

#include <cmath>

void QXPageRestTracker::didScroll(double offset) {
    // Negative offsets, from bouncing before the first page, are not sampled.
    if (offset < 0) return;
    samples_.push_back(offset);
    turned_ = std::fabs(samples_.back() - samples_.front()) >= pageWidth_ / 2;
}

std::optional<QXPageRestTracker::Rest> QXPageRestTracker::didStopAfterSwipe(double offset) {
    if (!turned_) return std::nullopt;
    return rest(offset, false);
}

std::optional<QXPageRestTracker::Rest> QXPageRestTracker::didEndScrollingByCode(double offset) {
    return rest(offset, true);
}

std::optional<QXPageRestTracker::Rest> QXPageRestTracker::rest(double offset, bool byCode) {
    // Fractions are dropped before the whole-page test: with width 375, an offset of 750 gives row
    // 2, and 760 gives nothing.
    const auto whole = static_cast<long long>(offset);
    const auto width = static_cast<long long>(pageWidth_);
    std::optional<Rest> found;
    if (width > 0 && whole >= 0 && whole % width == 0) {
        const bool forward = !samples_.empty() && samples_.back() > samples_.front();
        found = Rest{static_cast<long>(whole / width), forward || byCode};
    }
    // Samples are cleared even when no whole page was found.
    samples_.clear();
    turned_ = false;
    return found;
}
