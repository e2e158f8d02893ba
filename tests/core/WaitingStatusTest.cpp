// The status that says a request is out shows for as long as it is: a
// passing display (the network's notice, another request's error) takes the
// one status box for its moment and lets touches through, and the status
// comes back with its mask once that display goes; it stays away once
// ended, and once the screen it was shown for has left.
#include "core/WaitingStatus.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

constexpr const char* kHandingIn = "交卷中...";

class WaitingStatusTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        navigation = ui::NavigationController::withRootViewController(std::make_shared<ui::ViewController>());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->pushViewController(screen, false);
        settle();
    }
    void TearDown() override {
        ui::StatusHUD::dismiss();
        PlatformTest::TearDown();
    }
    static void settle() {
        while (fnd::RunLoop::main().drain()) {}
    }
    // A passing display over the status, run to its end.
    static void passingNotice() {
        ui::StatusHUD::showErrorWithStatus("网络暂时无法访问");
        ASSERT_EQ(ui::StatusHUD::currentStatus(), "网络暂时无法访问");
        fnd::RunLoop::main().advance(ui::StatusHUD::kDisplayDuration);
        settle();
    }
    bool showsTheStatusWithItsMask() const {
        const auto huds = ui::ProgressHUD::allHUDsForView(window);
        return ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Status &&
               ui::StatusHUD::currentStatus() == kHandingIn && huds.size() == 1 && huds.front()->userInteractionEnabled;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
};

TEST_F(WaitingStatusTest, ComesBackAfterEachPassingDisplayUntilEnded) {
    auto status = WaitingStatus::show(kHandingIn, ui::StatusHUD::MaskType::Clear);
    ASSERT_TRUE(showsTheStatusWithItsMask());
    for (int notice = 1; notice <= 2; ++notice) {
        passingNotice();
        EXPECT_TRUE(showsTheStatusWithItsMask()) << "after notice " << notice;
    }
    ui::StatusHUD::dismiss();
    EXPECT_TRUE(showsTheStatusWithItsMask()) << "dismissed by someone else while the request is out";

    status->end();
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None);
    passingNotice();
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None) << "ended: it stays away";
}

TEST_F(WaitingStatusTest, EndingLeavesAnotherDisplayInTheBox) {
    auto status = WaitingStatus::show(kHandingIn, ui::StatusHUD::MaskType::None);
    ui::StatusHUD::showErrorWithStatus("交卷失败");
    status->end();
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "交卷失败");
}

TEST_F(WaitingStatusTest, StaysAwayOnceItsScreenHasLeft) {
    auto status = WaitingStatus::show(kHandingIn, ui::StatusHUD::MaskType::Clear);
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None);
    passingNotice();
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None) << "nothing on the screen below waits";
    EXPECT_TRUE(status->hasEnded());
}

}  // namespace
}  // namespace qd::test
