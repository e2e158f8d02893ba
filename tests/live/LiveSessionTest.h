// Base of the live screens' cases across login sessions: the launched
// application (the tab shell first, its login screen gone) with the real
// login, 退出登录 and error-code handler against the sample server, the demo
// account logged in. A screen kept under the login that 重新登录 opens is
// pushed over the shell; `logInAgainOver` plays that login.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "live/QXLive_RootController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ProgressHUD.h"
#include "shell/QXMain_Controller.h"
#include "shell/YVFirstRunGuide.h"
#include "shell/YVYinDaoTuView.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/HeldReplies.h"

namespace qd::test {

class LiveSessionTest : public LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        if (HasFatalFailure()) return;
        // The first-run guide is over the screens of a fresh install; it was seen.
        YVFirstRunGuide::finish();
        for (const auto& guide : driver.viewsOfClass<YVYinDaoTuView>()) guide->removeFromSuperview();
        logInAndLeaveTheLogin();
    }
    void TearDown() override {
        EXPECT_TRUE(waitFor(networkIdle));
        driver.step(3);
        while (driver.hasAlert()) driver.tapAlertButton(0);
        LoginFlowTest::TearDown();
    }

    // The demo account logs in on the login screen on top, which then gives way, as the login mediator does.
    void logInAndLeaveTheLogin() {
        logIn();
        if (std::dynamic_pointer_cast<YVLoginViewController>(top()))
            (void)navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
    // 重新登录 over the screen on top: the login screen covers it and the account logs in again.
    void logInAgainOver() {
        ASSERT_TRUE(pushLoginScreen());
        logIn();
    }

    std::shared_ptr<QXMain_Controller> shell() const {
        return std::dynamic_pointer_cast<QXMain_Controller>(firstScreen());
    }
    // The 直播课 tab, selected and shown.
    std::shared_ptr<QXLive_RootController> showLiveTab() {
        fnd::NotificationCenter::defaultCenter().post("QX_NEED_RELOAD_SELECT_TABBAR_INDEX", nullptr,
                                                      fnd::Value(fnd::Dictionary{{"TABBAR_INDEX", 1}}));
        driver.step(1);
        return std::dynamic_pointer_cast<QXLive_RootController>(shell()->liveViewController());
    }
    void push(const std::shared_ptr<ui::ViewController>& screen) {
        navigation()->pushViewController(screen, false);
        driver.step(1);
    }
    // Every request answered and what it started settled; a request that
    // a step lets start (a pull's reading waits for its scroll) answered too.
    bool settled() {
        bool idle = waitFor(networkIdle);
        driver.step(1);
        if (networkIdle()) return idle;
        idle = waitFor(networkIdle) && idle;
        driver.step(1);
        return idle;
    }
    // The held reply of each path let go, once answered and handled.
    void release(std::initializer_list<const char*> paths) {
        for (const char* path : paths) EXPECT_EQ(releaseHeld(server(), path), 1) << path;
        EXPECT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        driver.step(1);
    }

    bool showsText(const std::string& text) const { return driver.viewWithText(text) != nullptr; }
    // A text box (a failure's two seconds) over the view.
    static bool showsHudText(const ui::ViewPtr& view) {
        for (const auto& hud : ui::ProgressHUD::allHUDsForView(view))
            if (!hud->detailsLabelText().empty() || !hud->labelText().empty()) return true;
        return false;
    }
};

}  // namespace qd::test
