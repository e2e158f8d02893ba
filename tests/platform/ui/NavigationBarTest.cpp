// Where the bar puts its title among its items: centred when it can be,
// moved into the room the items leave when it cannot, cut only when even
// that room is too narrow, and never over an item.
#include "platform/ui/NavigationBar.h"

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "tests/support/TestEnvironment.h"

namespace {

class NavigationBarTest : public qd::test::PlatformTest {};

std::vector<std::shared_ptr<ui::BarButtonItem>> itemOfWidth(double width) {
    if (width == 0) return {};
    return {ui::BarButtonItem::withCustomView(std::make_shared<ui::View>(ui::Rect{0, 0, width, 44}))};
}

TEST_F(NavigationBarTest, TheTitleTakesTheRoomTheItemsLeave) {
    struct Case {
        const char* name;
        double left, right;  // item widths; 0 = none
        const char* title;
        bool whole, centred;
    };
    const std::vector<Case> cases = {
        {"a short title between two items", 100, 44, "成绩单", true, true},
        {"a report's title beside its wide back button", 100, 0, "模拟考试成绩单", true, false},
        {"the same beside a wide right item", 0, 100, "模拟考试成绩单", true, false},
        {"too long for the room between two wide items", 100, 100, "模拟考试成绩单", false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto bar = std::make_shared<ui::NavigationBar>();
        bar->setFrame({0, 0, 320, ui::NavigationBar::kHeight});
        bar->showContent(
            {.title = test.title, .leftItems = itemOfWidth(test.left), .rightItems = itemOfWidth(test.right)});
        bar->layoutSubviews();
        ui::Rect frame = bar->titleLabel()->frame();
        double needed = bar->titleLabel()->sizeThatFits({1000, ui::NavigationBar::kHeight}).width;
        EXPECT_EQ(frame.width() >= needed, test.whole) << frame.width() << " for " << needed;
        EXPECT_EQ(frame.midX() == 160, test.centred) << frame.midX();
        // Clear of the items and their margins.
        EXPECT_GE(frame.minX(), test.left == 0 ? 0 : 8 + test.left + 8);
        EXPECT_LE(frame.maxX(), test.right == 0 ? 320 : 320 - 8 - test.right - 8);
    }
}

}  // namespace
