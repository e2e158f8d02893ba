// The share picker and the empty-state view from their descriptions: the
// picker covers the window, its buttons hand their tags to the delegate and
// the background only closes; the empty view shows the caller's text.
#include <gtest/gtest.h>

#include "platform/ui/Driver.h"
#include "platform/ui/Window.h"
#include "platform/foundation/Text.h"
#include "shell/YVKongView.h"
#include "shell/YVShareView.h"
#include "tests/support/TestEnvironment.h"

namespace {

// The delegate takes the picker off its superview in both callbacks, so a null superview after a
// tap shows which callback ran. Tags are kept in arrival order and closes are counted.
class Opener : public YVShareViewDelegate {
public:
    std::vector<long> types;
    int closes = 0;
    // This must be set before any callback fires, because both callbacks dereference it.
    std::shared_ptr<YVShareView> picker;
    void shareWithType(long type) override {
        picker->removeFromSuperview();
        types.push_back(type);
    }
    void shareClose() override {
        picker->removeFromSuperview();
        ++closes;
    }
};

class SharePickerTest : public qd::test::PlatformTest {
protected:
    // The window is made key and visible before the picker is shown, so the first test can compare
    // the picker's frame with this window's bounds. The returned picker is stored in the opener so
    // its callbacks remove the current one.
    void SetUp() override {
        PlatformTest::SetUp();
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        opener = std::make_shared<Opener>();
        opener->picker = YVShareView::showOnWindow(opener);
        ASSERT_NE(opener->picker, nullptr);
    }
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Opener> opener;
    ui::Driver driver;
};

TEST_F(SharePickerTest, CoversTheWindowAndEachPlatformButtonSendsItsTag) {
    EXPECT_EQ(opener->picker->frame(), window->bounds());
    // Each button title is paired with the tag the delegate should receive, from 1 to 5.
    const std::pair<const char*, long> buttons[] = {
        {"QQ好友", 1}, {"微信好友", 2}, {"新浪微博", 3}, {"QQ空间", 4}, {"朋友圈", 5}};
    for (const auto& [title, tag] : buttons) {
        // Every tap removes the picker, so a fresh one is shown before each button after the
        // first, and it replaces the opener's reference.
        if (!opener->picker->superview()) opener->picker = YVShareView::showOnWindow(opener);
        ASSERT_TRUE(driver.tapText(title)) << title;
        EXPECT_EQ(opener->types.back(), tag);
        EXPECT_EQ(opener->picker->superview(), nullptr);
    }
    EXPECT_EQ(opener->closes, 0);
}

TEST_F(SharePickerTest, TappingTheBackgroundOnlyCloses) {
    // This point on the picker lies away from its buttons. The tap must call shareClose once and
    // shareWithType never.
    driver.tapPoint({160, 100});
    EXPECT_EQ(opener->closes, 1);
    EXPECT_TRUE(opener->types.empty());
    EXPECT_EQ(opener->picker->superview(), nullptr);
}

TEST_F(SharePickerTest, AButtonWithAnotherTagStillReachesTheDelegate) {
    auto odd = std::make_shared<ui::Button>(ui::Rect{0, 0, 10, 10});
    odd->tag = 9;
    // btnClick is called directly with a button that is not from the picker. Tag 9, outside 1 to
    // 5, still reaches the delegate unchanged.
    opener->picker->btnClick(odd);
    EXPECT_EQ(opener->types, (std::vector<long>{9}));
}

class YVKongViewTest : public qd::test::PlatformTest {};

TEST_F(YVKongViewTest, ShowsTheCallersTextInItsMiddle) {
    auto empty = YVKongView::loadWithText("系统消息为空");
    ASSERT_NE(empty, nullptr);
    // label is a weak reference, so it is locked before use.
    auto label = empty->label.lock();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "系统消息为空");
    EXPECT_NEAR(label->center().x, empty->bounds().size.width / 2, 1);
}

// A failed load: the text (a page of it cut to a line's worth) and
// "重新加载", which asks once per failure; the empty state has no button.
TEST_F(YVKongViewTest, AFailureOffersToTryAgainOncePerFailure) {
    // It starts from empty text, so whatever the label shows comes from the failure call.
    auto note = YVKongView::loadWithText("");
    ASSERT_NE(note, nullptr);
    int asked = 0;
    note->showFailure("服务维护中请稍后", [&asked] { ++asked; });
    EXPECT_EQ(note->label.lock()->text(), "服务维护中请稍后");
    ASSERT_TRUE(note->showsFailure());
    EXPECT_EQ(note->retryButton()->titleForState(ui::ControlState::Normal), std::string(YVKongView::kRetryTitle));
    EXPECT_GT(note->retryButton()->frame().minY(), note->label.lock()->frame().maxY());
    // Two presses make one request. The first press ends the failure state, so the second calls
    // nothing.
    note->retryButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    note->retryButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(note->showsFailure());

    std::string page;
    while (page.size() < 100000) page += "服务维护中请稍后";
    // The expected text is the page of more than 100000 bytes run through truncatedWithEllipsis
    // with kMostFailureUnits.
    note->showFailure(page, [&asked] { ++asked; });
    EXPECT_EQ(note->label.lock()->text(), fnd::text::truncatedWithEllipsis(page, YVKongView::kMostFailureUnits));

    // showText leaves the failure state while the second failure's callback is still unpressed.
    // Pressing the button afterwards must not call it.
    note->showText("系统消息为空");
    EXPECT_EQ(note->label.lock()->text(), "系统消息为空");
    EXPECT_FALSE(note->showsFailure());
    note->retryButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(asked, 1) << "the empty state asks nothing";
}

}  // namespace
