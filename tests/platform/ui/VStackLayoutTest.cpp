// The vertical stack: where it places its views, how it measures them, and
// that it places them again when one of them changes its size or shows or
// hides, also through a stack inside a stack.
#include "platform/ui/VStackLayout.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "tests/support/TestEnvironment.h"

namespace {

using ui::Rect;
using ui::View;
using ui::VStackLayout;
using Alignment = VStackLayout::Alignment;

class VStackLayoutTest : public qd::test::PlatformTest {
protected:
    std::shared_ptr<View> box(Rect frame) { return std::make_shared<View>(frame); }

    std::shared_ptr<View> container = box({0, 0, 320, 1000});
    // Insets read as top 10, left 20, bottom 5, right 30, with 8 points of spacing, so a filled
    // view is 320 minus 20 minus 30, or 270, wide.
    std::shared_ptr<VStackLayout> stack = std::make_shared<VStackLayout>(ui::EdgeInsets{10, 20, 5, 30}, 8);

    void SetUp() override {
        PlatformTest::SetUp();
        // Installing the layout on the container makes every view added to the stack a subview of
        // the container.
        ui::Layout::install(container, stack);
    }

    // Runs the layout passes the changes asked for, as the run loop would.
    static void runLayoutPasses() {
        // Draining repeats until a pass finds no work, so layouts queued by other layouts also
        // run.
        while (fnd::RunLoop::main().drain()) {}
    }
};

TEST_F(VStackLayoutTest, ViewsStandTopToBottomWithInsetsSpacingAndTheirAlignment) {
    struct Case {
        const char* name;
        VStackLayout::Item item;
        Rect own;
        Rect placed;
    } cases[] = {
        {"own x and width", {}, {4, 500, 100, 40}, {4, 10, 100, 40}},
        {"fill", {.alignment = Alignment::Fill}, {0, 0, 50, 30}, {20, 10 + 40 + 8, 270, 30}},
        {"centre", {.alignment = Alignment::Centre}, {0, 0, 100, 20}, {110, 88 + 8, 100, 20}},
        {"room around", {.spaceBefore = 5, .spaceAfter = 13}, {0, 0, 10, 10}, {0, 129, 10, 10}},
        {"slot", {.slotHeight = 120}, {10, 0, 300, 60}, {10, 152 + 8 + 30, 300, 60}},
    };
    std::vector<std::shared_ptr<View>> views;
    for (const auto& c : cases) {
        views.push_back(box(c.own));
        stack->addView(views.back(), c.item);
    }
    container->layoutIfNeeded();
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(views[i]->superview(), container) << "added to the container";
        EXPECT_EQ(views[i]->frame(), cases[i].placed);
    }
    // The slot's bottom, then the bottom inset.
    EXPECT_EQ(stack->contentHeight(*container), 160 + 120 + 5);
    EXPECT_EQ(container->sizeThatFits({0, 0}).height, 285);
}

TEST_F(VStackLayoutTest, AFittingItemTakesTheHeightItsTextNeedsAtItsWidth) {
    auto label = std::make_shared<ui::Label>(Rect{0, 0, 0, 0});
    label->setNumberOfLines(0);
    label->setText("行测资料分析：先求基期量，再比较增长率，最后验证选项。先求基期量，再比较增长率。");
    auto below = box({0, 0, 270, 10});
    // A fitting item gets the height its text needs at the fill width of 270 rather than its zero
    // frame.
    stack->addView(label, {.alignment = Alignment::Fill, .fitting = true});
    stack->addView(below);
    container->layoutIfNeeded();
    double needed = label->sizeThatFits({270, 0}).height;
    EXPECT_GT(needed, label->sizeThatFits({0, 0}).height) << "wraps at 270 points";
    EXPECT_EQ(label->frame(), (Rect{20, 10, 270, needed}));
    // The next view starts below the measured label plus spacing.
    EXPECT_EQ(below->frame().minY(), 10 + needed + 8);
}

TEST_F(VStackLayoutTest, AViewThatChangesItsSizeOrShowsOrHidesMovesWhatFollows) {
    auto top = box({0, 0, 100, 40});
    auto picture = box({0, 0, 300, 120});
    auto inSlot = box({10, 0, 300, 120});
    auto last = box({0, 0, 100, 20});
    stack->addView(top);
    stack->addView(picture);
    stack->addView(inSlot, {.slotHeight = 120});
    stack->addView(last);
    container->layoutIfNeeded();
    // Starting layout: 10 + 40 + 8 + 120 + 8 + 120 + 8 = 314.
    EXPECT_EQ(last->frame().minY(), 10 + 40 + 8 + 120 + 8 + 120 + 8);

    struct Step {
        const char* name;
        std::function<void()> change;
        double lastTop;
    } steps[] = {
        {"a picture arrives smaller",
         [&] {
             // The picture shrinks by 20, so the last view moves up from 314 to 294.
             picture->setFrame({0, 0, 300, 100});
         },
         294},
        {"the slot keeps its room",
         [&] {
             // A view in a slot reserves the full 120 points whatever its size, so nothing moves.
             inSlot->setFrame({0, 0, 120, 120 - 60});
         },
         294},
        {"hidden: no room", [&] { top->setHidden(true); }, 294 - 48},
        {"shown again", [&] { top->setHidden(false); }, 294},
        {"taken out", [&] { picture->removeFromSuperview(); }, 294 - 108},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Changes only request a layout; the frames are checked after the queued passes run.
        runLayoutPasses();
        EXPECT_EQ(last->frame().minY(), step.lastTop);
    }
    // With the top at 10 + 40 + 8 = 58, the 60-point view sits 30 points into its slot, and it
    // keeps the x of 0 given by its own frame.
    EXPECT_EQ(inSlot->frame(), (Rect{0, 10 + 40 + 8 + 30, 120, 60})) << "centred in its slot";
}

TEST_F(VStackLayoutTest, AStackInsideAStackGrowsItsContainerAndMovesWhatFollowsIt) {
    auto inner = box({0, 0, 320, 0});
    auto innerStack = std::make_shared<VStackLayout>(ui::EdgeInsets{0, 0, 10, 0});
    ui::Layout::install(inner, innerStack);
    auto row = box({0, 0, 320, 30});
    innerStack->addView(row);
    auto after = box({0, 0, 320, 20});
    stack->addView(inner, {.alignment = Alignment::Fill});
    stack->addView(after);
    stack->resizesContainer = true;
    container->layoutIfNeeded();
    // The inner stack's height is row 30 plus its bottom inset 10, giving 40. The outer stack
    // fills it to width 270 at the top inset.
    EXPECT_EQ(inner->frame(), (Rect{20, 10, 270, 40})) << "measured by its own stack";
    // 10 + 40 + 8 = 58.
    EXPECT_EQ(after->frame().minY(), 58);
    // resizesContainer sets the container's height to the content height: 58 + 20 + 5 = 83.
    EXPECT_EQ(container->frame().size.height, 58 + 20 + 5) << "the container follows its content";
    // This flushes any passes queued by the first layout before the row changes.
    runLayoutPasses();

    // A row grows inside the inner stack (an analysis picture arriving).
    row->setFrame({0, 0, 320, 130});
    runLayoutPasses();
    // The row's growth of 100 propagates through both stacks: inner 140, next view at 10 + 140 + 8
    // = 158, container 158 + 20 + 5 = 183.
    EXPECT_EQ(inner->frame().size.height, 140);
    EXPECT_EQ(after->frame().minY(), 158);
    EXPECT_EQ(container->frame().size.height, 183);
}

}  // namespace
