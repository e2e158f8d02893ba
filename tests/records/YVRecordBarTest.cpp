// The one-item screens' bottom bar: its buttons' tags and what they stand
// for, the lit and unlit icons and captions, and the checks before an
// action (an item to act on, then the network, offline only the alert).
#include "records/YVRecordBar.h"

#include <gtest/gtest.h>

#include "platform/net/ReachabilityManager.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "shell/HexColor.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Action = YVRecordBar::Action;

// Plays the screen the bar serves: it tells the bar whether there is an item and records each
// action the bar chooses.
class Screen : public fnd::Object, public YVRecordBarDelegate {
public:
    bool hasItem = true;
    std::vector<Action> chosen;
    bool recordBarHasItem(const YVRecordBar&) override { return hasItem; }
    void recordBar_didChooseAction(YVRecordBar&, Action action) override { chosen.push_back(action); }
};

class YVRecordBarTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Monitoring is started with a WiFi override, so taps pass the network check unless a test
        // sets NotReachable.
        net::ReachabilityManager::sharedManager()->startMonitoring();
        setNetwork(net::ReachabilityStatus::ReachableViaWiFi);
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        screen = std::make_shared<Screen>();
        bar = YVRecordBar::make(screen);
        ASSERT_TRUE(bar);
        // The bar is made with the screen as its delegate and placed in a key window so the driver
        // can tap it.
        bar->placeAlongBottom(window);
    }
    void TearDown() override {
        while (driver.hasAlert()) driver.tapAlertButton(0);
        net::ReachabilityManager::sharedManager()->setOverrideStatus(std::nullopt);
        net::ReachabilityManager::sharedManager()->stopMonitoring();
        PlatformTest::TearDown();
    }
    static void setNetwork(net::ReachabilityStatus status) {
        net::ReachabilityManager::sharedManager()->setOverrideStatus(status);
    }
    ui::ImagePtr iconOf(long tag) {
        auto view = std::dynamic_pointer_cast<ui::ImageView>(bar->viewWithTag(tag));
        // A tag that is not an image view gives null, so a wrong tag fails the comparison.
        return view ? view->image() : nullptr;
    }
    ui::Color captionColourOf(long tag) {
        auto label = std::dynamic_pointer_cast<ui::Label>(bar->viewWithTag(tag));
        // A missing label gives clear, which is neither the lit colour nor black.
        return label ? label->textColor() : ui::Color::clearColor();
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<YVRecordBar> bar;
    ui::Driver driver;
};

TEST_F(YVRecordBarTest, EachButtonStandsForItsAction) {
    // Each caption is tapped and must give exactly its one action.
    const std::pair<const char*, Action> cases[] = {
        {"笔记", Action::Note}, {"收藏", Action::Favourite}, {"分享", Action::Share}, {"纠错", Action::ErrorReport}};
    for (const auto& [caption, action] : cases) {
        screen->chosen.clear();
        ASSERT_TRUE(driver.tapText(caption)) << caption;
        EXPECT_EQ(screen->chosen, std::vector<Action>{action}) << caption;
    }
    // The rule: any tag other than 1, 2 and 3 is an error report.
    for (long tag : {0L, 4L, 7L, -1L}) EXPECT_EQ(YVRecordBar::actionForTag(tag), Action::ErrorReport) << tag;
    // The bar is 50 points high, full width, along the window's bottom.
    EXPECT_EQ(bar->frame(), (ui::Rect{0, window->bounds().height() - 50, window->bounds().width(), 50}));
}

TEST_F(YVRecordBarTest, NoteAndFavouriteLightTheirIconAndCaption) {
    const ui::Color lit = BgColor::hexStringToColor("#23ACC4");
    const ui::Color unlit = ui::Color::blackColor();
    struct Case {
        bool note;
        bool favourite;
    };
    // All four combinations, ending with both unlit, show each icon and caption follows its own
    // flag regardless of the other.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        bar->setNoteLit(c.note);
        bar->setFavouriteLit(c.favourite);
        // Tags 11 and 12 are the note and favourite icons; 21 and 22 are their captions.
        EXPECT_EQ(iconOf(11), ui::Image::imageNamed(c.note ? "footer_笔记_pressed.png" : "footer_笔记.png"));
        EXPECT_EQ(captionColourOf(21), c.note ? lit : unlit);
        EXPECT_EQ(iconOf(12), ui::Image::imageNamed(c.favourite ? "footer_收藏_pressed.png" : "footer_收藏.png"));
        EXPECT_EQ(captionColourOf(22), c.favourite ? lit : unlit);
        EXPECT_EQ(bar->isNoteLit(), c.note);
        EXPECT_EQ(bar->isFavouriteLit(), c.favourite);
    }
    EXPECT_NE(iconOf(11), nullptr) << "the icons are in the resources";
    // The two buttons show different images.
    EXPECT_NE(iconOf(11), iconOf(12));
}

TEST_F(YVRecordBarTest, OfflineEveryButtonOnlyShowsTheAlert) {
    setNetwork(net::ReachabilityStatus::NotReachable);
    for (const char* caption : {"笔记", "收藏", "分享", "纠错"}) {
        ASSERT_TRUE(driver.tapText(caption)) << caption;
        ASSERT_TRUE(driver.hasAlert()) << caption;
        auto texts = driver.visibleTexts();
        // The alert's text is looked for among the visible texts.
        EXPECT_NE(std::find(texts.begin(), texts.end(), "网络君走了,亲"), texts.end());
        ASSERT_TRUE(driver.tapAlertButton("请稍后再试"));
        EXPECT_FALSE(driver.hasAlert());
    }
    // Offline, no tap reached the screen.
    EXPECT_TRUE(screen->chosen.empty());
}

TEST_F(YVRecordBarTest, WithoutAnItemATapDoesNothingNotEvenTheAlert) {
    // Without an item the tap does nothing, online or offline, so the item check comes before the
    // network check.
    screen->hasItem = false;
    for (auto status : {net::ReachabilityStatus::ReachableViaWiFi, net::ReachabilityStatus::NotReachable}) {
        setNetwork(status);
        ASSERT_TRUE(driver.tapText("收藏"));
        EXPECT_FALSE(driver.hasAlert());
    }
    EXPECT_TRUE(screen->chosen.empty());
    // A screen that has gone leaves the bar doing nothing.
    screen->hasItem = true;
    setNetwork(net::ReachabilityStatus::ReachableViaWiFi);
    // With the screen released the bar has no delegate; the tap still lands on the bar and must do
    // nothing.
    screen.reset();
    EXPECT_TRUE(driver.tapText("笔记"));
}

}  // namespace
