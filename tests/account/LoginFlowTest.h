// Base of the login, login-screen and logout suites: the application's
// HTTP client against the sample server, the account module registered on
// the facade as at start-up (so the real login proxy, mediators and
// error-code handler answer), the navigation proxy, and the window with its
// navigation stack made from "Main" as at a real launch. The share and
// analytics stand-ins start empty.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/QXUserConfigCenterModule.h"
#include "account/QXUserLoginProxy.h"
#include "account/YVLoginViewController.h"
#include "core/Module.h"
#include "core/WQClient.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "shell/QXNavigationControllerProxy.h"
#include "shell/UIViewActivityAdditions.h"
#include "tests/support/ServerAccessTest.h"

namespace qd::test {

class LoginFlowTest : public ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        services::ShareService::shared().reset();
        services::AnalyticsService::shared().reset();
        auto facade = WQClient::getInstance();
        // The real error-code handler takes the recorder's place.
        facade->removeMediator("ErrorRoadRecorder");
        module = makeModuleOfClass("QXUserConfigCenterModule");
        ASSERT_TRUE(module);
        module->onRegister();
        facade->registerProxy(mvc::Proxy::withProxyName<QXNavigationControllerProxy>("QXNavigationControllerProxy"));
        delegate = std::make_shared<ui::ApplicationDelegate>();
        ASSERT_TRUE(ui::Application::sharedApplication()->launch(delegate, {}));
        driver.step(1);
        ASSERT_TRUE(navigation());
    }

    void TearDown() override {
        if (module) module->onRemove();
        ServerAccessTest::TearDown();
    }

    std::shared_ptr<ui::NavigationController> navigation() const {
        return std::dynamic_pointer_cast<ui::NavigationController>(delegate->window->rootViewController());
    }
    std::shared_ptr<ui::ViewController> top() const { return navigation()->topViewController(); }
    std::shared_ptr<ui::ViewController> firstScreen() const { return navigation()->viewControllers().front(); }

    // The login scene of "Main", pushed over the first screen as a screen needing a login does.
    std::shared_ptr<YVLoginViewController> pushLoginScreen() {
        auto screen = std::dynamic_pointer_cast<YVLoginViewController>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "YVLoginViewController"));
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        navigation()->pushViewController(screen, true);
        driver.step(1);
        return screen;
    }

    // Types into a field as a person does: a tap to focus, then the keys.
    void typeInto(const std::weak_ptr<ui::TextField>& field, const std::string& text) {
        auto strong = field.lock();
        ASSERT_TRUE(strong);
        strong->setText("");
        ASSERT_TRUE(strong->becomeFirstResponder());
        if (!text.empty()) {
            ASSERT_TRUE(driver.typeText(text));
        }
    }

    // Runs the UI loop until the condition holds or the time is up, with the
    // manual clock stepped along so fades and transitions end.
    bool runUntil(const std::function<bool()>& condition, double seconds = 10) {
        bool met = waitFor(condition, seconds);
        driver.step(1);
        return met;
    }

    // Logs an account of the sample server in through the real login proxy:
    // the demo account unless another is named (every one's password is "123456").
    void logIn(const std::string& account = "13800138000") {
        auto proxy = WQClient::getInstance()->retrieveProxyAs<QXUserLoginProxy>("QXUserLoginProxy");
        ASSERT_TRUE(proxy);
        bool done = false;
        proxy->loginWithAccount(account, "123456", [&](const std::shared_ptr<QXHttpObject>&) { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
    }

    // 退出登录, as the user centre's row asks for it.
    static void logOut() { WQClient::getInstance()->sendNotification("kUserActiveLogoutNotification"); }

    // The requests the server received on a path so far.
    std::size_t requestCount(const std::string& path) { return server().requests(path).count(); }

    bool loadingBoxShown() const { return loadingActivityOfView(navigation()->view()) != nullptr; }

    static fnd::UserDefaults& defaults() { return fnd::UserDefaults::standard(); }

    std::shared_ptr<Module> module;
    std::shared_ptr<ui::ApplicationDelegate> delegate;
    ui::Driver driver;
};

}  // namespace qd::test
