// The overlay's bars: a tap hides shown bars and shows hidden ones, each in
// 0.3 s; the delayed hide comes 5 s after the last trigger (a show's end
// among them) and is cancelled by a slider touch; hiding also closes the
// quality bar and leaves the tip bar and spinner alone. Timing runs on the
// manual clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Driver.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"
#include "video/JWVideoPlayerControlView.h"

namespace {

// Each test gets a visible window holding a nib-loaded overlay. Any auto-hide still pending is
// cancelled before the overlay goes away.
class JWVideoPlayerControlViewTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        placeOverlay();
    }
    void TearDown() override {
        // Cancelling first leaves no scheduled hide to fire after the test has ended.
        if (overlay) overlay->cancelAutoFadeOutControlBar();
        window->setHidden(true);
        PlatformTest::TearDown();
    }
    // A fresh overlay from the nib in the window, in place of the last one.
    void placeOverlay() {
        // The previous overlay's pending hide is cancelled before it is removed, so it cannot run
        // once the next case starts.
        if (overlay) {
            overlay->cancelAutoFadeOutControlBar();
            overlay->removeFromSuperview();
        }
        overlay = JWVideoPlayerControlView::loadFromNib();
        ASSERT_TRUE(overlay);
        // The overlay spans window y 20 to 200. The tap point (60, 110) therefore lands inside it,
        // at (60, 90) in overlay coordinates.
        overlay->setFrame({{0, 20}, {320, 180}});
        window->addSubview(overlay);
    }
    // A failed ASSERT here only returns from this helper. The test continues, but the failure is
    // recorded.
    void tapOverlay() { ASSERT_TRUE(driver.tapPoint({60, 110})); }

    std::shared_ptr<ui::Window> window;
    JWVideoPlayerControlViewPtr overlay;
    ui::Driver driver;
};

TEST_F(JWVideoPlayerControlViewTest, EveryOutletOfTheNibIsConnected) {
    // Each flag is taken when the array is built. The loop then reports every unconnected outlet
    // by name rather than stopping at the first.
    const std::pair<const char*, bool> outlets[] = {
        {"topBar", overlay->topBar != nullptr},
        {"bottomBar", overlay->bottomBar != nullptr},
        {"tipBar", overlay->tipBar != nullptr},
        {"acuityBar", overlay->acuityBar != nullptr},
        {"playButton", overlay->playButton != nullptr},
        {"pauseButton", overlay->pauseButton != nullptr},
        {"fullScreenButton", overlay->fullScreenButton != nullptr},
        {"shrinkScreenButton", overlay->shrinkScreenButton != nullptr},
        {"closeButton", overlay->closeButton != nullptr},
        {"zanButton", overlay->zanButton != nullptr},
        {"favButton", overlay->favButton != nullptr},
        {"shareButton", overlay->shareButton != nullptr},
        {"acuityButton", overlay->acuityButton != nullptr},
        {"acuity240PButton", overlay->acuityButtonFor("240P") != nullptr},
        {"acuity450PButton", overlay->acuityButtonFor("450P") != nullptr},
        {"acuity640PButton", overlay->acuityButtonFor("640P") != nullptr},
        {"acuity720PButton", overlay->acuityButtonFor("720P") != nullptr},
        {"progressSlider", overlay->progressSlider != nullptr},
        {"timeNowLabel", overlay->timeNowLabel != nullptr},
        {"timeTotalLabel", overlay->timeTotalLabel != nullptr},
        {"titleLabel", overlay->titleLabel != nullptr},
        {"tipLabel", overlay->tipLabel != nullptr},
        {"indicatorView", overlay->indicatorView != nullptr},
    };
    for (const auto& [name, connected] : outlets) EXPECT_TRUE(connected) << name;
}

// The quality bar is made from the quality table: a button per quality,
// top to bottom in the table's order, disabled until the player offers it.
TEST_F(JWVideoPlayerControlViewTest, TheQualityBarHoldsAButtonPerQualityInTheTablesOrder) {
    const struct {
        const char* vtype;
        const char* caption;
        const char* identifier;
        double top;
    } expected[] = {{"240P", "流畅", "video.acuity240PButton", 2},
                    {"450P", "标清", "video.acuity450PButton", 32},
                    {"640P", "高清", "video.acuity640PButton", 62},
                    {"720P", "超清", "video.acuity720PButton", 92}};
    // The size check makes the index i valid for acuityButtons below; index order is top-to-bottom
    // order.
    ASSERT_EQ(overlay->acuityButtons.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].vtype);
        auto button = overlay->acuityButtonFor(expected[i].vtype);
        ASSERT_TRUE(button);
        EXPECT_EQ(button, overlay->acuityButtons[i]);
        EXPECT_EQ(button->superview(), overlay->acuityBar);
        EXPECT_EQ(button->titleForState(ui::ControlState::Normal), expected[i].caption);
        EXPECT_EQ(button->accessibilityIdentifier, expected[i].identifier);
        // The tops step by 30 from 2: top = 2 + 30 * i for i = 0 to 3.
        EXPECT_EQ(button->frame(), (ui::Rect{0, expected[i].top, 70, 30}));
        EXPECT_FALSE(button->isEnabled());
    }
    // The bar height of 124 is 2 above the first button, plus 4 buttons of 30, plus 2 below the
    // last.
    EXPECT_EQ(overlay->acuityBar->frame().height(), 124);
    // A quality outside the table has no button.
    EXPECT_FALSE(overlay->acuityButtonFor("1080P"));
}

// One timing case: steps at moments of the manual clock, then whether the
// bars count as shown at later moments.
struct Step {
    // An absolute time in seconds on the manual clock, counted from when the case's overlay was
    // placed.
    double at;
    std::function<void()> action;
};
struct Check {
    double at;
    // The expected value of isBarShowing at that time.
    bool showing;
};
struct TimingCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Check> checks;
};

TEST_F(JWVideoPlayerControlViewTest, BarsFollowTapsAndHideFiveSecondsAfterTheLastTrigger) {
    auto trigger = [this] { overlay->autoFadeOutControlBar(); };
    auto tap = [this] { tapOverlay(); };
    auto cancel = [this] { overlay->cancelAutoFadeOutControlBar(); };
    auto tapButton = [this] { ASSERT_TRUE(driver.tap(overlay->playButton)); };
    // isBarShowing flips at the end of the 0.3 s fade, not at its start. So "one trigger" starts
    // hiding at 5.0, still shows at 5.2 and is hidden by 5.3. In the second tap case, the bars are
    // shown again from 1.3; the hide starts at 6.3 and ends at 6.6. In the slider case, the hide
    // starts at 11 and ends at 11.3.
    const TimingCase cases[] = {
        {"placed: shown, nothing pending", {}, {{0, true}, {30, true}}},
        {"one trigger", {{0, trigger}}, {{5.2, true}, {5.4, false}}},
        {"triggers 3 s apart keep one hide, 5 s after the last",
         {{0, trigger}, {3, trigger}},
         {{5.4, true}, {8.2, true}, {8.4, false}}},
        {"a tap hides in 0.3 s", {{0, tap}}, {{0.2, true}, {0.4, false}, {30, false}}},
        {"a tap on hidden bars shows them, then they hide 5 s after the show",
         {{0, tap}, {1, tap}},
         {{1.4, true}, {6.5, true}, {6.7, false}}},
        {"a tap on a button is the button's", {{0, tapButton}}, {{1, true}}},
        {"a slider touch cancels, its release schedules again",
         {{0, trigger}, {4, cancel}, {6, trigger}},
         {{10, true}, {11.4, false}}},
    };
    for (const auto& testCase : cases) {
        // Each case starts on a fresh overlay, so no earlier case's pending hide or bar state
        // carries over.
        placeOverlay();
        double now = 0;
        std::size_t next = 0;
        for (const auto& check : testCase.checks) {
            // Steps due at or before the check time run first, so a step and a check at the same
            // moment see the step's effect.
            while (next < testCase.steps.size() && testCase.steps[next].at <= check.at) {
                // The driver takes time deltas, so the gap from now is stepped, keeping the "at"
                // times absolute.
                driver.step(testCase.steps[next].at - now);
                now = testCase.steps[next].at;
                testCase.steps[next++].action();
            }
            driver.step(check.at - now);
            now = check.at;
            EXPECT_EQ(overlay->isBarShowing, check.showing) << testCase.name << " at " << check.at << " s";
        }
    }
}

TEST_F(JWVideoPlayerControlViewTest, HidingClosesTheQualityBarAndLeavesTipAndSpinner) {
    overlay->acuityBar->setHidden(false);
    overlay->tipBar->setHidden(false);
    overlay->indicatorView->startAnimating();
    overlay->animateHide();
    // 0.4 s lets the 0.3 s fade finish.
    driver.step(0.4);
    EXPECT_FALSE(overlay->isBarShowing);
    EXPECT_DOUBLE_EQ(overlay->topBar->alpha(), 0);
    EXPECT_DOUBLE_EQ(overlay->bottomBar->alpha(), 0);
    EXPECT_TRUE(overlay->acuityBar->isHidden());
    EXPECT_FALSE(overlay->tipBar->isHidden());
    EXPECT_TRUE(overlay->indicatorView->isAnimating());

    overlay->animateShow();
    driver.step(0.4);
    EXPECT_TRUE(overlay->isBarShowing);
    EXPECT_DOUBLE_EQ(overlay->topBar->alpha(), 1);
    EXPECT_TRUE(overlay->acuityBar->isHidden()) << "showing never opens the quality bar";
    // Stops the spinner this test started.
    overlay->indicatorView->stopAnimating();
}

}  // namespace
