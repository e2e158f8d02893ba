// What a candidate sees of the progress panel: the position text, the knob
// on the bar at its fraction and the way back, over the bottom of the screen.
#include <gtest/gtest.h>

#include "practice/drill/YVProgressPanel.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

class Screen : public YVProgressPanelHost {
public:
    long progressQuestionCount() override { return 151; }
    long progressCurrentIndex() override { return 75; }
    void progressJumpToIndex(long) override {}
};

class YVProgressPanelRenderTest : public qd::test::RenderTest {};

TEST_F(YVProgressPanelRenderTest, ThePositionTheKnobAndTheWayBackShow) {
    auto screenView = std::make_shared<ui::View>(window->bounds());
    window->addSubview(screenView);
    auto host = std::make_shared<Screen>();
    auto panel = YVProgressPanel::make(host);
    panel->install(screenView);
    panel->open();
    auto image = screen();
    keep(*image, "progress-panel.png");

    const ui::Rect onScreen = panel->frame();
    const double x = panel->slider->frame().origin.x;
    EXPECT_GT(qd::test::inkedPixels(*image, {x, onScreen.minY() + 22, 21, 21}), 200u) << "the knob";
    EXPECT_GT(qd::test::inkedPixels(*image, {17, onScreen.minY() + 32, x - 17, 2}), 50u) << "the filled bar";
    EXPECT_GT(qd::test::inkedPixels(*image, panel->jinduLabel->frame().offsetBy(0, onScreen.minY())), 20u);
    EXPECT_GT(qd::test::inkedPixels(*image, panel->backButton->frame().offsetBy(0, onScreen.minY())), 20u);
}

}  // namespace
