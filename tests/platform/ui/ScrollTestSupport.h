// Shared by the scroll, table, collection and refresh tests: a finger that
// drags across a bare view tree on the manual clock, and a scroll delegate
// that writes its callbacks into a list (runs of didScroll fold into one).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchDispatcher.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {

class Finger {
public:
    explicit Finger(std::shared_ptr<ui::View> root) : root_(std::move(root)) {}

    // Presses at `from`, moves to `to` in `steps` equal moves `stepTime`
    // apart, waits `hold` seconds, then lifts.
    void drag(ui::Point from, ui::Point to, int steps = 10, double stepTime = 0.01, double hold = 0) {
        auto touch = dispatcher_.touchDown(root_, from);
        for (int i = 1; i <= steps; ++i) {
            fnd::RunLoop::main().advance(stepTime);
            double f = static_cast<double>(i) / steps;
            dispatcher_.touchMoved(touch, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
        if (hold > 0) fnd::RunLoop::main().advance(hold);
        dispatcher_.touchUp(touch, to);
    }
    // A quick flick: fast moves, lifted at once.
    void flick(ui::Point from, ui::Point to) { drag(from, to, 5, 0.01, 0); }
    // A slow drag that stops before lifting, so nothing is left to decelerate.
    void slowDrag(ui::Point from, ui::Point to) { drag(from, to, 10, 0.05, 0.3); }
    void tap(ui::Point at) {
        auto touch = dispatcher_.touchDown(root_, at);
        fnd::RunLoop::main().advance(0.05);
        dispatcher_.touchUp(touch, at);
    }

    // Presses and moves without lifting; `lift` ends it.
    std::shared_ptr<ui::Touch> press(ui::Point from, ui::Point to, int steps = 5) {
        auto touch = dispatcher_.touchDown(root_, from);
        for (int i = 1; i <= steps; ++i) {
            fnd::RunLoop::main().advance(0.02);
            double f = static_cast<double>(i) / steps;
            dispatcher_.touchMoved(touch, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
        return touch;
    }
    // Moves a pressed finger on from `from` to `to` in `steps` moves.
    void moveOn(const std::shared_ptr<ui::Touch>& touch, ui::Point from, ui::Point to, int steps = 5) {
        for (int i = 1; i <= steps; ++i) {
            fnd::RunLoop::main().advance(0.02);
            double f = static_cast<double>(i) / steps;
            dispatcher_.touchMoved(touch, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
    }
    void lift(const std::shared_ptr<ui::Touch>& touch, ui::Point at) { dispatcher_.touchUp(touch, at); }

private:
    std::shared_ptr<ui::View> root_;
    ui::TouchDispatcher dispatcher_;
};

class RecordingScrollDelegate : public virtual ui::ScrollViewDelegate {
public:
    std::vector<std::string> events;
    std::shared_ptr<ui::View> zoomView;

    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>&) override {
        ++scrolls;
        if (events.empty() || events.back() != "scroll") events.push_back("scroll");
    }
    void scrollViewWillBeginDragging(const std::shared_ptr<ui::ScrollView>&) override {
        events.push_back("willBeginDragging");
    }
    void scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>&, bool decelerate) override {
        events.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(const std::shared_ptr<ui::ScrollView>&) override {
        events.push_back("willBeginDecelerating");
    }
    void scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>&) override {
        events.push_back("didEndDecelerating");
    }
    void scrollViewDidEndScrollingAnimation(const std::shared_ptr<ui::ScrollView>&) override {
        events.push_back("didEndScrollingAnimation");
    }
    std::shared_ptr<ui::View> viewForZoomingInScrollView(const std::shared_ptr<ui::ScrollView>&) override {
        return zoomView;
    }
    void scrollViewDidZoom(const std::shared_ptr<ui::ScrollView>&) override {
        ++zooms;
        if (events.empty() || events.back() != "zoom") events.push_back("zoom");
    }
    void scrollViewDidEndZooming_withView_atScale(const std::shared_ptr<ui::ScrollView>&,
                                                  const std::shared_ptr<ui::View>&, double) override {
        events.push_back("didEndZooming");
    }
    void scrollViewDidScrollToTop(const std::shared_ptr<ui::ScrollView>&) override {
        events.push_back("didScrollToTop");
    }

    int scrolls = 0;
    int zooms = 0;
};

}  // namespace qd::test
