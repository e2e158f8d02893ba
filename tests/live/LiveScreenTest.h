// Base of the live screens' suites: the sample server with the demo account
// logged in (its session, and a password login's record and remembered
// password as the login leaves them), a key window with a navigation stack,
// and ways to wait for a screen's replies and read what it shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "account/YVLoginManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "tests/support/ServerAccessTest.h"

namespace qd::test {

class LiveScreenTest : public ServerAccessTest {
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
        EXPECT_TRUE(waitFor(networkIdle));
        (void)navigation->popToRootViewControllerAnimated(false);
        driver.step(3);
        while (driver.hasAlert()) driver.tapAlertButton(0);
        window->setHidden(true);
        ServerAccessTest::TearDown();
    }

    // The demo account's session, and what a password login leaves behind.
    void logIn() {
        auto login = post("up5/user/login", fnd::Dictionary{{"uName", "13800138000"}, {"password", "123456"}});
        ASSERT_TRUE(login->succeeded);
        auto& defaults = fnd::UserDefaults::standard();
        defaults.setObject(fnd::json::write(login->reply["data"]["userToken"]).value_or(""), "UserLoginTokenKey");
        defaults.setObject("13800138000", "name");
        YVLoginManager::loginWrite(fnd::Dictionary{{"loginType", "user"}});
        YVLoginManager::setRememberedPassword("123456");
    }

    void push(const std::shared_ptr<ui::ViewController>& screen) {
        navigation->pushViewController(screen, false);
        driver.step(1);
    }

    // Waits for every reply and the transitions it started, and for what a
    // step lets start (a pull's action waits for its scroll). A request
    // already out is answered before the clock moves: what its answer shows
    // for a while (a HUD's two seconds) is looked at one step after it came,
    // not two.
    bool settled() {
        bool idle = waitFor(networkIdle);
        driver.step(1);
        if (networkIdle()) return idle;
        idle = waitFor(networkIdle) && idle;
        driver.step(1);
        return idle;
    }

    bool hudShows(const ui::ViewPtr& view, const std::string& text) {
        auto huds = ui::ProgressHUD::allHUDsForView(view);
        return std::any_of(huds.begin(), huds.end(), [&](const auto& hud) { return hud->detailsLabelText() == text; });
    }
    bool showsText(const std::string& text) {
        auto texts = driver.visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::size_t requestCount(const char* path) { return server().requests(path).count(); }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::NavigationController> navigation;
    ui::Driver driver;
};

}  // namespace qd::test
