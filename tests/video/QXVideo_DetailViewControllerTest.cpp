// The least video detail screen against the sample server: the tip until
// the detail arrives, the embedded player 20 points under the top and 180
// high taking the record, a refused detail leaving only the close bar, the
// player over the whole screen in landscape, and the close flow popping it.
#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Device.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "tests/support/ServerAccessTest.h"
#include "video/QXVideo_DetailViewController.h"

namespace {

class QXVideo_DetailViewControllerTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        errorRoad->handBack = true;
        window = std::make_shared<ui::Window>();
        navigation = std::make_shared<ui::NavigationController>();
        navigation->setViewControllers({std::make_shared<ui::ViewController>()}, false);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        if (screen && screen->player) {
            screen->player->moviePlayer()->stop();
            screen->player->videoControl()->cancelAutoFadeOutControlBar();
            screen->player->cancelObserver();
        }
        screen.reset();
        ui::Device::currentDevice().reset();
        ui::InterfaceRotation::reset();
        (void)navigation->popToRootViewControllerAnimated(false);
        advance(2);
        window->setHidden(true);
        ServerAccessTest::TearDown();
    }

    // The screen for the video, pushed as the home feed does.
    void open(const std::string& videoId, const std::string& title = "") {
        screen = QXVideo_DetailViewController::newThis<QXVideo_DetailViewController>();
        ASSERT_TRUE(screen);
        auto video = QXJsonModel::modelWithDictionary<QXVideoModel>(
            fnd::Value(fnd::Dictionary{{"videoId", videoId}, {"videoTitle", title}}));
        screen->setVideoModel(video);
        navigation->pushViewController(screen, false);
        advance(0.5);
    }
    bool detailArrived() {
        return waitFor([&] { return networkIdle() && !screen->player->view()->isHidden(); });
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<QXVideo_DetailViewController> screen;
};

TEST_F(QXVideo_DetailViewControllerTest, PlaysTheDetailsRecordInThePlayerUnderTheTop) {
    server().setNextReply("sv/detail", qd::test::SampleReply::slow(1.0));  // the tip is seen first
    open("501");
    auto tip = screen->tipContentView.lock();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text(), "即将播放: ") << "opened with only the id";
    EXPECT_TRUE(screen->player->view()->isHidden());

    ASSERT_TRUE(detailArrived());
    EXPECT_FALSE(tip->superview()) << "the tip goes for good";
    EXPECT_EQ(screen->player->view()->frame(), (ui::Rect{{0, 20}, {320, 180}}));
    ASSERT_TRUE(screen->model);
    EXPECT_EQ(screen->player->videoModel(), screen->model);
    EXPECT_EQ(screen->player->videoControl()->titleLabel->text(), "言语理解：逻辑填空的五种技巧");
    EXPECT_EQ(screen->player->moviePlayer()->contentURL(), server().url("video/media/m1/240P.mp4"));
    EXPECT_EQ(lastRequest("sv/detail")["data"]["videoId"], fnd::Value("501"));

    screen->willAnimateRotationToInterfaceOrientation(3, 0.3);
    EXPECT_TRUE(screen->player->isFullscreenMode);
    EXPECT_EQ(screen->player->view()->frame(), screen->view()->bounds());
    EXPECT_FALSE(screen->player->videoControl()->acuityButton->isHidden());
    screen->willAnimateRotationToInterfaceOrientation(1, 0.3);
    EXPECT_FALSE(screen->player->isFullscreenMode);
    EXPECT_EQ(screen->player->view()->frame(), (ui::Rect{{0, 20}, {320, 180}}));

    // The full-screen button turns the device; the turned interface gives the player the screen.
    auto control = screen->player->videoControl();
    control->fullScreenButton->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    advance(0.5);
    EXPECT_EQ(ui::Screen::mainScreen().bounds().size, (ui::Size{568, 320}));
    EXPECT_TRUE(screen->player->isFullscreenMode);
    EXPECT_EQ(screen->player->view()->frame(), (ui::Rect{{0, 0}, {568, 320}}));
    EXPECT_FALSE(control->titleLabel->isHidden());
    // In full screen the close button only turns back.
    control->closeButton->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    advance(0.5);
    EXPECT_EQ(ui::Screen::mainScreen().bounds().size, (ui::Size{320, 568}));
    EXPECT_EQ(screen->player->view()->frame(), (ui::Rect{{0, 20}, {320, 180}}));
    EXPECT_EQ(navigation->topViewController(), screen);
    // Turning the device by hand does the same.
    ui::Device::currentDevice().setOrientation(ui::DeviceOrientation::LandscapeRight);
    advance(0.5);
    EXPECT_TRUE(screen->player->isFullscreenMode);
    ui::Device::currentDevice().setOrientation(ui::DeviceOrientation::Portrait);
    advance(0.5);
    EXPECT_FALSE(screen->player->isFullscreenMode);

    control->closeButton->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    advance(1);
    EXPECT_NE(navigation->topViewController(), screen) << "the close flow pops the screen";
    EXPECT_FALSE(screen->player->parentViewController());
}

TEST_F(QXVideo_DetailViewControllerTest, ARefusedDetailLeavesOnlyTheCloseBar) {
    qd::test::SampleReply refused;
    refused.body = fnd::Dictionary{{"respCode", "2004"}, {"respDesc", "视频不存在"}};
    refused.delay = 1.0;
    server().setNextReply("sv/detail", refused);
    open("501", "言语理解：逻辑填空的五种技巧");
    auto tip = screen->tipContentView.lock();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text(), "即将播放: 言语理解：逻辑填空的五种技巧");
    ASSERT_TRUE(detailArrived());
    EXPECT_FALSE(screen->model);
    auto huds = ui::ProgressHUD::allHUDsForView(screen->view());
    ASSERT_EQ(huds.size(), 1u);
    EXPECT_EQ(huds.front()->detailsLabelText(), "视频不存在");
    auto control = screen->player->videoControl();
    EXPECT_FALSE(control->topBar->isHidden());
    EXPECT_FALSE(control->closeButton->isHidden());
    EXPECT_TRUE(control->bottomBar->isHidden());
    EXPECT_TRUE(control->acuityButton->isHidden());
    EXPECT_TRUE(screen->player->moviePlayer()->contentURL().empty()) << "nothing to play";
}

}  // namespace
