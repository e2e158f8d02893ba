// The practice progress panel: its arithmetic as tables (knob places,
// drops, going back, the clamped label), then the panel itself on a window
// with a screen that records where it was sent: opening, dragging the knob,
// going back, closing by the overlay, and the empty and overrun categories.
#include "practice/drill/YVProgressPanel.h"

#include <gtest/gtest.h>

#include "platform/services/AnalyticsService.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Panel = YVProgressPanel;

TEST(YVProgressPanelArithmetic, KnobPlaces) {
    struct Case {
        long position;
        long count;
        float x;
    };
    // With the table's values, the knob runs from x 16 to 248, a span of 232, at position/count of
    // it: 3 of 10 gives 16 + 232 × 0.3 = 85.6. Position 0 is placed like position 1, a position
    // past the count sits at the end, and a count of zero or less keeps the knob at 16.
    for (Case c : {Case{1, 10, 39.2f}, Case{3, 10, 85.6f}, Case{10, 10, 248}, Case{1, 1, 248}, Case{15, 10, 248},
                   Case{0, 10, 39.2f}, Case{1, 0, 16}, Case{3, -2, 16}})
        EXPECT_FLOAT_EQ(Panel::knobXForPosition(c.position, c.count), c.x) << c.position << "/" << c.count;
}

TEST(YVProgressPanelArithmetic, DropsAndDrags) {
    struct Drop {
        float x;
        long count;
        long index;
    };
    // The expected indices fit floor((x − 16) / 232 × count) − 1, kept between 0 and count − 1: 97
    // of 10 gives floor(3.49) − 1 = 2, and 132 of 151 gives floor(75.5) − 1 = 74. A count of 0
    // gives −1.
    for (Drop d : {Drop{16, 10, 0}, Drop{248, 10, 9}, Drop{97, 10, 2}, Drop{39, 10, 0}, Drop{40, 10, 0},
                   Drop{248, 1, 0}, Drop{248, 151, 150}, Drop{132, 151, 74}, Drop{16, 0, -1}, Drop{248, 0, -1}})
        EXPECT_EQ(Panel::indexForDrop(d.x, d.count), d.index) << d.x << " of " << d.count;

    struct Drag {
        float start;
        float translation;
        float x;
    };
    // The knob moves to start plus translation, dropped to a whole number and kept within 16 to
    // 248: 85.6 + 20.9 = 106.5 becomes 106, and 16 − 0.5 becomes 16.
    for (Drag d :
         {Drag{85.6f, 0, 85}, Drag{85.6f, 20.9f, 106}, Drag{39.2f, -100, 16}, Drag{200, 300, 248}, Drag{16, -0.5f, 16}})
        EXPECT_FLOAT_EQ(Panel::knobXForDrag(d.start, d.translation), d.x) << d.start << " + " << d.translation;
}

TEST(YVProgressPanelArithmetic, GoingBackAndTheLabel) {
    struct Case {
        long index;
        long count;
        float backX;
        const char* text;
    };
    // Going back to index 0 puts the knob at 16, not at the 39.2 of position 1. Any other index
    // sits where position index + 1 does, so 4 of 10 gives 132. The label shows index + 1 kept
    // within 1 to count, or "0/0" for an empty category.
    for (Case c :
         {Case{0, 10, 16, "1/10"}, Case{9, 10, 248, "10/10"}, Case{4, 10, 132, "5/10"}, Case{12, 10, 248, "10/10"},
          Case{-3, 10, 16, "1/10"}, Case{0, 1, 16, "1/1"}, Case{0, 0, 16, "0/0"}, Case{5, 0, 16, "0/0"}}) {
        EXPECT_FLOAT_EQ(Panel::knobXForBack(c.index, c.count), c.backX) << c.index << " of " << c.count;
        EXPECT_EQ(Panel::positionText(c.index, c.count), c.text) << c.index << " of " << c.count;
    }
}

// The screen behind the panel: its questions and where the panel sent it.
class Screen : public YVProgressPanelHost {
public:
    // The panel reads count and current when it opens.
    long count = 10;
    long current = 2;
    std::vector<long> jumps;
    long progressQuestionCount() override { return count; }
    long progressCurrentIndex() override { return current; }
    // Moving current here makes a later open or drag start from the question jumped to.
    void progressJumpToIndex(long index) override {
        jumps.push_back(index);
        current = index;
    }
};

class YVProgressPanelTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Analytics is reset in both SetUp and TearDown, so pageViews only sees calls from this
        // test.
        services::AnalyticsService::shared().reset();
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
        window->makeKeyAndVisible();
        screenView = std::make_shared<ui::View>(window->bounds());
        window->addSubview(screenView);
        screen = std::make_shared<Screen>();
        panel = Panel::make(screen);
        panel->install(screenView);
    }
    void TearDown() override {
        services::AnalyticsService::shared().reset();
        PlatformTest::TearDown();
    }
    float knobX() const { return static_cast<float>(panel->slider->frame().origin.x); }
    float barWidth() const { return static_cast<float>(panel->progressImgView->frame().size.width); }
    // Drags the knob by dx and lets go.
    void dragKnob(double dx) {
        // The knob's centre is converted into window coordinates, because the driver's points are
        // given in that space.
        ui::Point centre = panel->slider->superview()->convertPointToView(panel->slider->center(), nullptr);
        ASSERT_TRUE(driver.drag(centre, {centre.x + dx, centre.y}));
    }
    // Collects the "page" argument of each recorded analytics call with this name, in order.
    std::vector<std::string> pageViews(const char* call) {
        std::vector<std::string> names;
        for (const auto& c : services::AnalyticsService::shared().callsNamed(call))
            names.push_back(c.arguments["page"].stringValue());
        return names;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> screenView;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<Panel> panel;
    ui::Driver driver;
};

TEST_F(YVProgressPanelTest, OpensOnTheQuestionShownOverTheBottomOfTheScreen) {
    EXPECT_FALSE(panel->isOpen());
    // Before opening, the panel already sits in the bottom 65 points of the 568-point window.
    EXPECT_EQ(panel->frame(), (ui::Rect{0, 568 - 65, 320, 65}));
    panel->open();
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->jinduLabel->text(), "3/10");
    EXPECT_FLOAT_EQ(knobX(), 85.6f);
    // The filled bar ends 7 points short of the knob: 85.6 − 7 = 78.6.
    EXPECT_FLOAT_EQ(barWidth(), 85.6f - 7);
    EXPECT_EQ(panel->lastIndex, 2);
    ASSERT_NE(panel->booomClickView, nullptr);
    // The overlay goes on the window, not on the screen view, and covers the 503 points above the
    // panel.
    EXPECT_EQ(panel->booomClickView->superview(), window);
    EXPECT_EQ(panel->booomClickView->frame(), (ui::Rect{0, 0, 320, 568 - 65}));
    EXPECT_EQ(pageViews("beginLogPageView"), std::vector<std::string>{"excercise_progress"});
    EXPECT_TRUE(screen->jumps.empty());
}

TEST_F(YVProgressPanelTest, DroppingTheKnobJumpsAndGoingBackReturns) {
    panel->open();
    // Starting at 85.6 and moving −200 would reach −114.4, which is held at 16, so the drop gives
    // index 0.
    dragKnob(-200);  // past the left end
    EXPECT_FLOAT_EQ(knobX(), 16);
    EXPECT_EQ(screen->jumps, std::vector<long>{0});
    EXPECT_EQ(panel->jinduLabel->text(), "1/10");
    EXPECT_TRUE(panel->isOpen()) << "the panel stays open after a drop";

    dragKnob(400);  // past the right end
    EXPECT_FLOAT_EQ(knobX(), 248);
    EXPECT_EQ(screen->jumps.back(), 9);
    EXPECT_EQ(panel->jinduLabel->text(), "10/10");
    // The first drop had moved the screen to 0, so the second drag begins with 0 as the question
    // to go back to.
    EXPECT_EQ(panel->lastIndex, 0) << "the question shown when this drag began";

    ASSERT_TRUE(driver.tap(panel->backButton));
    EXPECT_EQ(screen->jumps.back(), 0);
    EXPECT_EQ(panel->jinduLabel->text(), "1/10");
    EXPECT_FLOAT_EQ(knobX(), 16) << "back on the first question, unlike opening there";
}

TEST_F(YVProgressPanelTest, TheOverlayClosesByTapOrPanAndPagesDraggingHideIt) {
    for (int way = 0; way < 2; ++way) {
        panel->open();
        // (160, 200) lies inside the overlay, above the panel, which starts at y 503.
        if (way == 0) ASSERT_TRUE(driver.tapPoint({160, 200}));
        else ASSERT_TRUE(driver.drag({160, 200}, {60, 200}));
        // Time is advanced before checking, so the close has finished.
        advance(1);
        EXPECT_FALSE(panel->isOpen()) << way;
        EXPECT_EQ(panel->booomClickView->superview(), nullptr) << way;
    }
    EXPECT_EQ(pageViews("endLogPageView"), (std::vector<std::string>{"excercise_progress", "excercise_progress"}));
    EXPECT_TRUE(screen->jumps.empty());

    panel->open();
    // Paging the questions hides the overlay but leaves the panel open.
    panel->pagesWillBeginDragging();
    EXPECT_TRUE(panel->booomClickView->isHidden());
    EXPECT_TRUE(panel->isOpen());
}

TEST_F(YVProgressPanelTest, AnEmptyCategoryOrAnIndexPastTheEndIsClamped) {
    // With zero questions, no drag or tap may send a jump, since there is no index to send.
    screen->count = 0;
    screen->current = 0;
    panel->open();
    EXPECT_EQ(panel->jinduLabel->text(), "0/0");
    EXPECT_FLOAT_EQ(knobX(), 16);
    dragKnob(100);
    ASSERT_TRUE(driver.tap(panel->backButton));
    EXPECT_TRUE(screen->jumps.empty()) << "nothing to jump to";
    panel->close();

    screen->count = 10;
    screen->current = 15;
    panel->open();
    EXPECT_EQ(panel->jinduLabel->text(), "10/10");
    EXPECT_FLOAT_EQ(knobX(), 248);
    ASSERT_TRUE(driver.tap(panel->backButton));
    // The current index of 15 was clamped to 9 on opening, so going back returns to 9 rather than
    // 15.
    EXPECT_EQ(screen->jumps, std::vector<long>{9});

    panel->showIndex(3);
    EXPECT_EQ(panel->jinduLabel->text(), "4/10");
    // This places the knob for position 1 (39.2), unlike going back to index 0, which places it at
    // 16.
    panel->placeForFirstQuestion();
    EXPECT_FLOAT_EQ(knobX(), 39.2f);
}

}  // namespace
