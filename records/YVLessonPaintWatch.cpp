/*
 * Polls a web view on a repeating timer until the lesson's top is painted or the look budget runs
 * out, then hides the loading label. watch stores weak references and resets the count, look runs
 * on each tick, and stop invalidates the timer. The destructor also calls stop, so no tick reaches
 * a destroyed watch.
 */
#include "records/YVLessonPaintWatch.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/Screen.h"

YVLessonPaintWatch::~YVLessonPaintWatch() { stop(); }

void YVLessonPaintWatch::watch(const std::shared_ptr<web::WebView>& web, const std::shared_ptr<ui::Label>& loading) {
    web_ = web;
    loading_ = loading;
    looks_ = 0;
    // A running timer is kept rather than doubled; only the targets and the count change.
    if (!isWatching()) timer_ = fnd::Timer::scheduled(kLookSeconds, true, this, &YVLessonPaintWatch::look);
}

bool YVLessonPaintWatch::lessonTopIsPainted(const web::WebView& web) {
    if (!web.hasDrawnAtItsSize()) return false;
    const auto frame = web.currentFrame();
    const auto& pixels = frame->pixels();
    if (pixels.empty()) return false;
    // The heading's points times the screen scale give pixel rows: at scale 2 that is 200 rows,
    // capped at the frame's pixel count.
    const auto rows = static_cast<std::size_t>(kHeadingHeight * ui::Screen::mainScreen().scale());
    const auto end = pixels.begin() + static_cast<std::ptrdiff_t>(std::min(
                                          pixels.size(), rows * static_cast<std::size_t>(frame->pixelWidth())));
    // Ink means any pixel in the band differs from the first one, so a band of one flat colour
    // counts as unpainted.
    return std::any_of(pixels.begin(), end, [&](std::uint32_t pixel) { return pixel != pixels.front(); });
}

void YVLessonPaintWatch::look() {
    auto web = web_.lock();
    // A web view that is gone ends the watch at once. Otherwise the watch keeps looking while
    // unpainted until the 100th look.
    if (web && !lessonTopIsPainted(*web) && ++looks_ < kLooks) return;
    stop();
    if (auto loading = loading_.lock()) loading->setHidden(true);
}

void YVLessonPaintWatch::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}
