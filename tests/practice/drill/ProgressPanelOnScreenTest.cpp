// The progress panel on the practice screen against the sample server: the
// toolbar's progress item opens it on the question shown, a drop at the far
// right shows the last question (loading its page), "返回" comes back, and
// leaving the screen takes the overlay off the window.
#include <gtest/gtest.h>

#include "platform/net/ReachabilityManager.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "practice/drill/YVXingCeLianXiDetailViewController.h"
#include "tests/support/ServerAccessTest.h"

namespace {

// 数量关系: 52 questions in the sample bank.
constexpr const char* kCategory = "20";
constexpr long kCount = 52;

class ProgressPanelOnScreenTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        errorRoad->handBack = true;  // the refused "do/latestNo" of a first run comes back to the screen
        // The toolbar acts only while the network is reported reachable.
        net::ReachabilityManager::sharedManager()->startMonitoring();
        net::ReachabilityManager::sharedManager()->setOverrideStatus(net::ReachabilityStatus::ReachableViaWiFi);
        navigation = std::make_shared<ui::NavigationController>();
        navigation->setViewControllers({std::make_shared<ui::ViewController>()}, false);
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        screen = std::make_shared<YVXingCeLianXiDetailViewController>();
        screen->setCategoryIds(fnd::Value::array({kCategory}));
        screen->setCategoryId(kCategory);
        screen->setCategoryName("数量关系");
        screen->setQuestionCount(kCount);
        navigation->pushViewController(screen, false);
        advance(1);
        ASSERT_TRUE(waitFor([&] { return screen->slots.isLoaded(screen->currentIndexRow); }));
    }
    void TearDown() override {
        net::ReachabilityManager::sharedManager()->setOverrideStatus(std::nullopt);
        net::ReachabilityManager::sharedManager()->stopMonitoring();
        ServerAccessTest::TearDown();
    }
    std::shared_ptr<YVProgressPanel> panel() { return screen->progressPanel(); }
    void dragKnob(double dx) {
        auto knob = panel()->slider;
        ui::Point centre = knob->superview()->convertPointToView(knob->center(), nullptr);
        ASSERT_TRUE(driver.drag(centre, {centre.x + dx, centre.y}));
    }

    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<YVXingCeLianXiDetailViewController> screen;
    ui::Driver driver;
};

TEST_F(ProgressPanelOnScreenTest, TheProgressItemOpensItAndADropShowsThatQuestion) {
    ASSERT_NE(panel(), nullptr);
    EXPECT_FALSE(panel()->isOpen());
    ASSERT_TRUE(driver.tapIdentifier("toolbarButton3"));
    ASSERT_TRUE(panel()->isOpen());
    EXPECT_EQ(panel()->jinduLabel->text(), "1/52");

    dragKnob(400);
    EXPECT_EQ(panel()->jinduLabel->text(), "52/52");
    ASSERT_TRUE(waitFor([&] { return screen->slots.isLoaded(kCount - 1); })) << "the last page is loaded in full";
    advance(1);
    EXPECT_EQ(screen->currentIndexRow, kCount - 1);
    EXPECT_EQ(screen->pager()->currentPage(), kCount - 1);

    ASSERT_TRUE(driver.tap(panel()->backButton));
    advance(1);
    EXPECT_EQ(screen->currentIndexRow, 0);
    EXPECT_EQ(screen->pager()->currentPage(), 0);
    EXPECT_EQ(panel()->jinduLabel->text(), "1/52");
    EXPECT_TRUE(panel()->isOpen());

    auto overlay = panel()->booomClickView;
    navigation->popViewControllerAnimated(false);
    advance(1);
    EXPECT_FALSE(panel()->isOpen());
    EXPECT_EQ(overlay->superview(), nullptr) << "nothing of the screen stays on the window";
}

}  // namespace
