#include "platform/ui/Driver.h"

#include <gtest/gtest.h>

#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ScreenTestSupport.h"

namespace qd::test {

// The demonstration: a first screen that hands the typed name on through a
// push segue, and a second screen that asks in an alert and shows the answer.
class DemoSecondScreen : public ui::ViewController, public ui::AlertViewDelegate {
public:
    std::weak_ptr<ui::Label> greeting;
    std::weak_ptr<ui::Label> answer;
    std::string name;

    void viewDidLoad() override { greeting.lock()->setText("你好，" + name); }
    void showAlert(const fnd::ObjectPtr&) {
        auto alert = ui::AlertView::make("提示", "继续吗？", self<DemoSecondScreen>(), "取消", {"好的"});
        alert->tag = 3;
        alert->show();
    }
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alert, long index) override {
        answer.lock()->setText(alert->buttonTitleAtIndex(index) + " " + std::to_string(index));
    }
    static void outlets(ui::OutletTable<DemoSecondScreen>& table) {
        table.outlet("greeting", &DemoSecondScreen::greeting)
            .outlet("answer", &DemoSecondScreen::answer)
            .action("showAlert:", &DemoSecondScreen::showAlert);
    }
};

class DemoFirstScreen : public ui::ViewController {
public:
    std::weak_ptr<ui::TextField> nameField;
    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr&) override {
        if (auto second = std::dynamic_pointer_cast<DemoSecondScreen>(segue->destinationViewController())) {
            second->name = nameField.lock()->text();
        }
    }
    static void outlets(ui::OutletTable<DemoFirstScreen>& table) {
        table.outlet("nameField", &DemoFirstScreen::nameField);
    }
};

}  // namespace qd::test

QD_REGISTER_UI_CLASS_AS(qd::test::DemoFirstScreen, "DemoFirstScreen");
QD_REGISTER_UI_CLASS_AS(qd::test::DemoSecondScreen, "DemoSecondScreen");

namespace qd::test {
namespace {

class DriverTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        navigation = std::dynamic_pointer_cast<ui::NavigationController>(
            ui::Storyboard::storyboardWithName("Demo")->instantiateInitialViewController());
        window = showInWindow(navigation);
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::NavigationController> navigation;
    ui::Driver driver;
};

TEST_F(DriverTest, DemoStoryboardWalksTwoScreensASegueAndAnAlert) {
    ASSERT_TRUE(driver.tapIdentifier("name"));
    EXPECT_TRUE(driver.typeText("小明"));
    EXPECT_TRUE(driver.tapText("下一步"));
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->navigationBar()->title(), "第二页");
    EXPECT_EQ(driver.viewWithAccessibilityIdentifier("greeting")->visibleText(), "你好，小明");

    EXPECT_TRUE(driver.tapText("提示"));
    ASSERT_TRUE(driver.hasAlert());
    EXPECT_TRUE(driver.tapAlertButton("好的"));
    EXPECT_FALSE(driver.hasAlert());
    EXPECT_EQ(driver.viewWithAccessibilityIdentifier("answer")->visibleText(), "好的 1");

    EXPECT_TRUE(driver.tapIdentifier("back"));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(driver.viewWithText("下一步"));
    EXPECT_FALSE(driver.viewWithText("提示"));
}

TEST_F(DriverTest, DumpShowsOneLinePerViewWithClassFrameAndText) {
    std::string dump = driver.dumpTree();
    EXPECT_EQ(dump.rfind("Window {{0, 0}, {320, 568}}\n", 0), 0u) << dump;
    EXPECT_NE(dump.find("    Button {{20, 160}, {280, 44}} \"下一步\"\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("TextField {{20, 100}, {280, 40}}"), std::string::npos) << dump;
    EXPECT_NE(dump.find("NavigationBar {{0, 20}, {320, 44}} \"第一页\""), std::string::npos) << dump;
}

TEST_F(DriverTest, FindsByClassTagAndTextAndRefusesTapsThatLandElsewhere) {
    EXPECT_EQ(driver.viewsOfClass<ui::TextField>().size(), 1u);
    auto button = driver.viewWithText("下一步");
    ASSERT_TRUE(button);
    button->tag = 42;
    EXPECT_EQ(driver.viewWithTag(42), button);

    auto cover = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 568));
    navigation->topViewController()->view()->addSubview(cover);
    EXPECT_FALSE(driver.tap(button)) << "the cover takes the touch";
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    cover->setHidden(true);
    EXPECT_TRUE(driver.tap(button));
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(DriverTest, LongPressHoldsTheFingerForTheTimeOnTheClock) {
    auto target = std::make_shared<ui::View>(ui::Rect(20, 300, 100, 100));
    navigation->topViewController()->view()->addSubview(target);
    auto press = std::make_shared<ui::LongPressGestureRecognizer>();
    std::vector<ui::GestureRecognizerState> states;
    press->addTarget(ui::TargetAction::block([&](const fnd::ObjectPtr&) { states.push_back(press->state()); }));
    target->addGestureRecognizer(press);

    driver.longPress(target, 0.3);
    EXPECT_TRUE(states.empty()) << "shorter than the minimum duration";
    driver.longPress(target, 1.0);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), ui::GestureRecognizerState::Began);
    EXPECT_EQ(states.back(), ui::GestureRecognizerState::Ended);
}

// Work that costs time on the clock, as it does on a busy machine.
constexpr double kMoveCost = 0.01;
void work() { fnd::RunLoop::main().manualClock()->set(fnd::RunLoop::main().now() + kMoveCost); }

// A view whose every move costs time; it notes when the finger went down and came up.
class BusyView : public ui::View {
public:
    using ui::View::View;
    double downAt = -1;
    double upAt = -1;
    void touchesBegan(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) override {
        downAt = fnd::RunLoop::main().now();
    }
    void touchesMoved(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) override { work(); }
    void touchesEnded(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) override {
        upAt = fnd::RunLoop::main().now();
    }
};

// A finger held in place as a long press: the work between moves must not
// hold it down longer (a message shown at the press's second has gone by the
// time a slow machine's finger lifts).
TEST_F(DriverTest, ADragTakesItsTimeHoweverLongTheMovesTake) {
    auto target = std::make_shared<BusyView>(ui::Rect(20, 300, 100, 100));
    navigation->topViewController()->view()->addSubview(target);
    const int moves = 78;
    ASSERT_TRUE(driver.drag({60, 340}, {60, 340}, moves, 1.3 / moves));
    ASSERT_GE(target->downAt, 0);
    ASSERT_GE(target->upAt, 0);
    // The last two moves' own cost at most, not that of every move.
    EXPECT_NEAR(target->upAt - target->downAt, 1.3 + kMoveCost, kMoveCost + 1e-6);
}

// The speed a list glides off with is read from the last two moves: the
// last one comes a whole share after the work of the one before, so a busy
// machine's drag leaves a list gliding as far as it always did.
TEST_F(DriverTest, ADragsReleaseSpeedIsTheLastShareAfterTheWorkBeforeIt) {
    auto target = std::make_shared<ui::View>(ui::Rect(20, 200, 100, 300));
    navigation->topViewController()->view()->addSubview(target);
    auto pan = std::make_shared<ui::PanGestureRecognizer>();
    ui::Point released;
    pan->addTarget(ui::TargetAction::block([&](const fnd::ObjectPtr&) {
        if (pan->state() == ui::GestureRecognizerState::Ended) released = pan->velocityInView(nullptr);
        else work();
    }));
    target->addGestureRecognizer(pan);
    const double share = 0.016;
    ASSERT_TRUE(driver.drag({60, 220}, {60, 420}, 10, share));
    // The clock reads seconds since 1970: a millionth of its reading is lost.
    EXPECT_NEAR(released.y, 20 / (share + kMoveCost), 0.01) << "20 points a move";
    EXPECT_EQ(released.x, 0);
}

}  // namespace
}  // namespace qd::test
