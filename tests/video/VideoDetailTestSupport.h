// What the video detail suites share: the sample server with the demo user
// logged in, a key window with a navigation controller, records made from
// JSON and cells made from the detail scene's prototypes.
#pragma once

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "tests/support/ServerAccessTest.h"
#include "video/QXVideo_DetailViewController.h"
#include "video/QXVideo_ViewModel.h"

namespace qd::test {

class VideoDetailTest : public ServerAccessTest {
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
        (void)navigation->popToRootViewControllerAnimated(false);
        advance(3);
        window->setHidden(true);
        ServerAccessTest::TearDown();
    }

    void logIn() {
        auto login = post("up5/user/login", fnd::Dictionary{{"uName", "13800138000"}, {"password", "123456"}});
        ASSERT_TRUE(login->succeeded);
        fnd::UserDefaults::standard().setObject(fnd::json::write(login->reply["data"]["userToken"]).value_or(""),
                                                "UserLoginTokenKey");
    }

    template <class T>
    static std::shared_ptr<T> record(const char* json) {
        auto made = QXJsonModel::modelWithDictionary<T>(fnd::json::parse(json));
        EXPECT_TRUE(made) << json;
        return made;
    }

    // A cell of the detail scene's prototype, laid out at the screen's width.
    template <class T>
    std::shared_ptr<T> cell(const std::string& identifier) {
        if (!scene) scene = QXVideo_DetailViewController::newThis<QXVideo_DetailViewController>();
        auto table = scene ? (scene->view(), scene->tableView.lock()) : nullptr;
        EXPECT_TRUE(table) << "no detail table";
        if (!table) return nullptr;
        auto made = std::dynamic_pointer_cast<T>(table->dequeueReusableCellWithIdentifier(identifier));
        EXPECT_TRUE(made) << identifier;
        if (made) window->addSubview(made);  // taps on its buttons reach the key window's HUDs
        return made;
    }

    std::vector<std::shared_ptr<ui::ProgressHUD>> windowHUDs() { return ui::ProgressHUD::allHUDsForView(window); }

    std::size_t requestCount(const char* path) { return server().requests(path).count(); }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<QXVideo_DetailViewController> scene;
};

}  // namespace qd::test
