// Which buttons each screen's toolbar holds, where, and with which icon and
// title: a button with tag N, its icon 10 + N and its title 20 + N in the
// same container.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/practice/toolbar/ToolbarHostScreen.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Screen = YVQuestionToolbar::Screen;
using qd::test::ToolbarHostScreen;

// One expected button: its tag, whether it lives in the "more" panel or the bottom bar, the
// button's origin in that container, and the title text.
struct Slot {
    long tag;
    bool inMoreView;
    double x, y;
    const char* title;
};

// The absent tags must not appear as visible buttons in either container.
struct LayoutCase {
    const char* name;
    Screen screen;
    bool wrongBook;
    std::vector<Slot> slots;
    std::vector<long> absent;
};

// Practice buttons sit at x = 0, 64, 128, 192, 256. The wrong book puts delete (6) first in place
// of progress (3), shifting the rest right. The timed screens fill the bottom bar with 1–5 and
// stack 6–8 in the "more" panel at y = 0, 50, 100.
const LayoutCase kCases[] = {
    {"practice",
     Screen::Practice,
     false,
     {{1, false, 0, 0, "笔记"},
      {2, false, 64, 0, "收藏"},
      {3, false, 128, 0, "进度"},
      {4, false, 192, 0, "分享"},
      {5, false, 256, 0, "纠错"}},
     {6, 7, 8}},
    {"wrongBook",
     Screen::Practice,
     true,
     {{6, false, 0, 0, "删除"},
      {1, false, 64, 0, "笔记"},
      {2, false, 128, 0, "收藏"},
      {4, false, 192, 0, "分享"},
      {5, false, 256, 0, "纠错"}},
     {3, 7, 8}},
    {"test",
     Screen::Test,
     false,
     {{1, false, 0, 0, "答题卡"},
      {2, false, 64, 0, "暂停"},
      {3, false, 128, 0, "交卷"},
      {4, false, 192, 0, "笔记"},
      {5, false, 256, 0, "更多"},
      {6, true, 0, 0, "收藏"},
      {7, true, 0, 50, "分享"},
      {8, true, 0, 100, "纠错"}},
     {}},
    {"paper",
     Screen::Paper,
     false,
     {{1, false, 0, 0, "答题卡"},
      {2, false, 64, 0, "暂停"},
      {3, false, 128, 0, "交卷"},
      {4, false, 192, 0, "笔记"},
      {5, false, 256, 0, "更多"},
      {6, true, 0, 0, "收藏"},
      {7, true, 0, 50, "分享"},
      {8, true, 0, 100, "纠错"}},
     {}},
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

template <class View>
std::shared_ptr<View> child(const ui::ViewPtr& container, long tag) {
    for (const auto& view : container->subviews())
        if (view->tag == tag && !view->isHidden())
            if (auto typed = std::dynamic_pointer_cast<View>(view)) return typed;
    return nullptr;
}

class ToolbarLayoutTest : public qd::test::PlatformTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(ToolbarLayoutTest, ButtonsIconsAndTitlesSitWhereTheScreenNeedsThem) {
    const LayoutCase& c = GetParam();
    auto screen = std::make_shared<ToolbarHostScreen>(c.screen, c.wrongBook);
    // Asking for the view loads it, which builds the toolbar before its views are inspected.
    screen->view();
    const auto& toolbar = *screen->toolbar;
    ASSERT_TRUE(toolbar.bottomView());
    // The bar's top sits 50 points above the screen's bottom edge, matching the 50-point button
    // height.
    EXPECT_EQ(toolbar.bottomView()->frame().origin.y, screen->view()->bounds().size.height - 50);
    // Only the timed screens get a "more" panel, and it starts hidden until the "more" button
    // shows it.
    EXPECT_EQ(c.screen != Screen::Practice, toolbar.moreView() != nullptr);
    if (toolbar.moreView()) EXPECT_TRUE(toolbar.moreView()->isHidden());

    for (const Slot& slot : c.slots) {
        SCOPED_TRACE(slot.tag);
        const ui::ViewPtr& container = slot.inMoreView ? toolbar.moreView() : toolbar.bottomView();
        auto button = child<ui::Button>(container, slot.tag);
        ASSERT_TRUE(button);
        // Worked geometry for a 64 by 50 button: the 24-point icon is centred at x + (64 − 24) / 2
        // = x + 20, y + 5, and the 42-point title at x + (64 − 42) / 2 = x + 11, y + 33, below the
        // icon.
        EXPECT_EQ(button->frame(), (ui::Rect{slot.x, slot.y, 64, 50}));
        auto icon = child<ui::ImageView>(container, 10 + slot.tag);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->frame(), (ui::Rect{slot.x + 20, slot.y + 5, 24, 24}));
        EXPECT_TRUE(icon->image()) << "artwork missing";
        auto title = child<ui::Label>(container, 20 + slot.tag);
        ASSERT_TRUE(title);
        EXPECT_EQ(title->frame(), (ui::Rect{slot.x + 11, slot.y + 33, 42, 12}));
        EXPECT_EQ(title->text(), slot.title);
    }
    for (long tag : c.absent) {
        EXPECT_FALSE(child<ui::Button>(toolbar.bottomView(), tag)) << tag;
        if (toolbar.moreView()) EXPECT_FALSE(child<ui::Button>(toolbar.moreView(), tag)) << tag;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolbarLayoutTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
