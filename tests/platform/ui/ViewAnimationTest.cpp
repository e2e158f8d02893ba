/*
 * Tests View's block animations. Values set inside the block read as their end values immediately.
 * Completions run only through the run loop clock, after the delay plus the duration, and never
 * before animateWithDuration returns, even when animations are off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/View.h"
#include "tests/support/TestEnvironment.h"

namespace {

using ui::View;

class ViewAnimationTest : public qd::test::PlatformTest {};

TEST_F(ViewAnimationTest, ModelValuesChangeAtOnceAndCompletionRunsAfterTheDuration) {
    auto view = std::make_shared<View>(ui::Rect{0, 0, 10, 10});
    std::vector<bool> finished;
    View::animateWithDuration(
        0.5,
        [&] {
            view->setAlpha(0.2);
            view->setCenter({100, 100});
        },
        [&](bool done) { finished.push_back(done); });
    EXPECT_DOUBLE_EQ(view->alpha(), 0.2);
    EXPECT_EQ(view->center(), (ui::Point{100, 100}));
    EXPECT_TRUE(finished.empty());  // never synchronously
    advance(0.49);
    EXPECT_TRUE(finished.empty());
    advance(0.02);
    // A completion is called exactly once with true, between 0.49 and 0.51 seconds.
    EXPECT_EQ(finished, (std::vector<bool>{true}));
}

TEST_F(ViewAnimationTest, DelaysAndSpringsAddUpAndOrderCompletions) {
    std::vector<int> order;
    View::animateWithDuration(
        0.3, 0.2, 0.5, 0.35, ui::AnimationOption::CurveLinear, [] {}, [&](bool) { order.push_back(1); });
    // The first animation ends only after 0.2 plus 0.3 seconds, at 0.5, so the 0.1-second one
    // finishes first. At 0.45 the first is still running, and by 0.55 it is done.
    View::animateWithDuration(
        0.1, 0, ui::AnimationOption::CurveEaseOut | ui::AnimationOption::BeginFromCurrentState, [] {},
        [&](bool) { order.push_back(2); });
    advance(0.15);
    EXPECT_EQ(order, (std::vector<int>{2}));
    advance(0.3);
    EXPECT_EQ(order, (std::vector<int>{2}));
    advance(0.1);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST_F(ViewAnimationTest, WithoutAnimationsTheCompletionStillRunsAsynchronously) {
    bool done = false;
    View::performWithoutAnimation([&] {
        View::animateWithDuration(
            5, [] {}, [&](bool) { done = true; });
    });
    EXPECT_FALSE(done);
    // Even with animations off, the completion waits for the next run-loop turn, which advancing
    // by 0 provides.
    advance(0);
    EXPECT_TRUE(done);
}

}  // namespace
