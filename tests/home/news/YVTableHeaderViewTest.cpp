// The news banner on the run loop's manual clock: it turns every 3 s and
// wraps with three, two and one items, its title and dots follow, a drag
// pauses it until 3 s after the finger lifts, and a tap names the item its
// picture was made for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/news/YVTableHeaderView.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace {

// A banner delegate that records the newsId of each tapped item, in tap order.
class Taps : public fnd::Object, public YVTableHeaderViewDelegate {
public:
    std::vector<std::string> tapped;
    void egoClick(const fnd::Value& item) override { tapped.push_back(item["newsId"].stringValue()); }
};

// Each test gets a 320×568 key window to hold its banners. TearDown hides the window and drops it
// before the platform is torn down.
class YVTableHeaderViewTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window->setHidden(true);
        window = nullptr;
        PlatformTest::TearDown();
    }
    // Item i has newsId 100+i and title "要闻i", with an empty icon. The delegate is set before
    // createUIForYVTableHeaderView, so taps on the built pictures reach Taps.
    std::shared_ptr<YVTableHeaderView> banner(int count) {
        fnd::Array items;
        for (int i = 0; i < count; ++i) {
            items.push_back(fnd::Value(fnd::Dictionary{
                {"newsId", std::to_string(100 + i)}, {"newsTitle", "要闻" + std::to_string(i)}, {"newIcon", ""}}));
        }
        auto header = YVTableHeaderView::fromNib();
        EXPECT_TRUE(header);
        header->setFrame({0, 0, 320, 180});
        header->delegate = taps;
        header->createUIForYVTableHeaderView(items);
        window->addSubview(header);
        return header;
    }
    // The items shown, in turn, over `seconds` of the manual clock.
    static std::vector<std::string> titlesOver(YVTableHeaderView& header, int turns) {
        // The list starts with the title shown before any turn. It ends with turns+1 titles, one
        // after each period plus its 0.5 s slide.
        std::vector<std::string> titles{header.titleLabel->text()};
        for (int i = 0; i < turns; ++i) {
            fnd::RunLoop::main().advance(YVTableHeaderView::kAnimationDuration);
            fnd::RunLoop::main().advance(0.5);  // the slide's animation
            titles.push_back(header.titleLabel->text());
        }
        return titles;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

// With 3 items the banner wraps from 要闻2 to 要闻0, with 2 it alternates, and with 1 it never
// changes. After 4 turns the dot is 4 mod count: 1 for 3 items, 0 for 2 and for 1.
TEST_F(YVTableHeaderViewTest, TurnsEveryThreeSecondsAndWrapsAround) {
    struct Case {
        int count;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {3, {"要闻0", "要闻1", "要闻2", "要闻0", "要闻1"}},
        {2, {"要闻0", "要闻1", "要闻0", "要闻1", "要闻0"}},
        {1, {"要闻0", "要闻0", "要闻0", "要闻0", "要闻0"}},
    };
    for (const auto& c : cases) {
        auto header = banner(c.count);
        EXPECT_EQ(titlesOver(*header, 4), c.titles) << c.count << " items";
        EXPECT_EQ(header->pageControl->numberOfPages(), c.count);
        EXPECT_EQ(header->pageControl->currentPage(), c.count == 3 ? 1 : 0);
        header->removeFromSuperview();
    }
}

// Offset 0 is the left slot, so from item 0 the banner goes back to the last item, count-1. The
// slots are then laid out again with the middle one at x 320. Offset 640, the right slot, moves
// forward again to 要闻0.
TEST_F(YVTableHeaderViewTest, DraggingBackWrapsToTheLastAndTheDotsFollow) {
    for (int count : {3, 2}) {
        auto header = banner(count);
        auto scroll = header->cycle->scrollView;
        scroll->setContentOffset({0, 0});  // dragged to the left-hand slot
        EXPECT_EQ(header->titleLabel->text(), "要闻" + std::to_string(count - 1));
        EXPECT_EQ(header->pageControl->currentPage(), count - 1);
        EXPECT_EQ(scroll->contentOffset().x, 320) << "the slots are laid out again";
        scroll->setContentOffset({640, 0});  // and to the right-hand one
        EXPECT_EQ(header->titleLabel->text(), "要闻0");
        header->removeFromSuperview();
    }
}

// A finger down holds the banner through 10 s of clock. After the drag ends, 2.9 s is still too
// soon. By 3.5 s it has turned once.
TEST_F(YVTableHeaderViewTest, ADragPausesTheTurnUntilThreeSecondsAfterItEnds) {
    auto header = banner(3);
    auto scroll = header->cycle->scrollView;
    header->scrollViewWillBeginDragging(scroll);
    fnd::RunLoop::main().advance(10);
    EXPECT_EQ(header->titleLabel->text(), "要闻0") << "held by a finger";
    header->scrollViewDidEndDragging_willDecelerate(scroll, false);
    fnd::RunLoop::main().advance(2.9);
    EXPECT_EQ(header->titleLabel->text(), "要闻0");
    fnd::RunLoop::main().advance(0.6);
    EXPECT_EQ(header->titleLabel->text(), "要闻1") << "turning again 3 s after the drag";
}

// At 3.5 s, one 3 s turn plus its slide, item 1 is shown. contentViews.at(1) is the middle slot's
// button. Its tap names newsId 100+1, "101".
TEST_F(YVTableHeaderViewTest, ATapNamesTheItemOfThePicture) {
    auto header = banner(3);
    fnd::RunLoop::main().advance(3.5);  // showing item 1
    auto shown = std::dynamic_pointer_cast<ui::Button>(header->cycle->contentViews.at(1));
    ASSERT_TRUE(shown);
    shown->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside, nullptr);
    EXPECT_EQ(taps->tapped, (std::vector<std::string>{"101"}));
}

}  // namespace
