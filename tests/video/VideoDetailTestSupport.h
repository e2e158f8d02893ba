// What the video detail suites share: the sample server with the demo user
// logged in, a key window with a navigation controller, records made from
// JSON and cells made from the detail scene's prototypes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "account/QXUserSessionStore.h"
#include "core/ServerSession.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OverlayWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "tests/support/ServerAccessTest.h"
#include "shell/PagedList.h"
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

    // The demo account unless another is named ("newcomer": 10002, with no comments).
    void logIn(const std::string& account = "13800138000") {
        auto login = post("up5/user/login", fnd::Dictionary{{"uName", account}, {"password", "123456"}});
        ASSERT_TRUE(login->succeeded);
        fnd::UserDefaults::standard().setObject(fnd::json::write(login->reply["data"]["userToken"]).value_or(""),
                                                "UserLoginTokenKey");
    }
    // Another login stored over the session, as the login proxy stores one: the replies still on their way
    // belong to the session before, which has ended.
    void logInAnew(const std::string& account) {
        logIn(account);
        ServerSession::changed();
    }
    // 退出登录's own step: the session removed.
    static void logOut() { QXUserSessionStore::removeSession(); }

    // Logged in and known as the demo user (10001), as after the login screen.
    void logInAsDemoUser() {
        logIn();
        fnd::UserDefaults::standard().setObject("10001", "UserID");
    }

    // The recorder keeps every refused reply's blocks, and a toggle's pass with them; the error-code handler
    // lets go of them once it handed the reply back.
    void letGoOfHandedBack() { errorRoad->models.clear(); }

    // A paged list's replies are all in and its pull has ended.
    static bool listSettled(const PagedList& list) {
        return waitFor([&] {
            auto header = list.header();
            return networkIdle() && header && !header->isRefreshing();
        });
    }
    // The list's load-more footer is on offer.
    static bool footerOffered(const PagedList& list) {
        auto footer = list.footer();
        return footer && !footer->isHidden();
    }

    // The action sheet showing on top, if any.
    static std::shared_ptr<ui::ActionSheet> topSheet() {
        auto overlays = ui::OverlayWindow::overlays();
        for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
            auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(*it);
            if (sheet && sheet->isVisible()) return sheet;
        }
        return nullptr;
    }
    static std::vector<std::string> sheetTitles() {
        std::vector<std::string> titles;
        if (auto sheet = topSheet())
            for (long i = 0; i < sheet->numberOfButtons(); ++i) titles.push_back(sheet->buttonTitleAtIndex(i));
        return titles;
    }
    // Taps the button of the top sheet with the title, as a finger would.
    static bool choose(const std::string& title) {
        auto sheet = topSheet();
        if (!sheet) return false;
        for (long i = 0; i < sheet->numberOfButtons(); ++i) {
            if (sheet->buttonTitleAtIndex(i) != title) continue;
            sheet->buttonTapped(i);
            return true;
        }
        return false;
    }
    // The alert a screen of the stack presents, if any.
    std::shared_ptr<ui::AlertController> presentedAlert() const {
        for (const auto& screen : navigation->viewControllers()) {
            if (auto alert = std::dynamic_pointer_cast<ui::AlertController>(screen->presentedViewController()))
                return alert;
        }
        return nullptr;
    }
    // The text messages over a view.
    static std::vector<std::string> messagesOver(const ui::ViewPtr& view) {
        std::vector<std::string> texts;
        for (const auto& hud : ui::ProgressHUD::allHUDsForView(view))
            if (hud->mode() == ui::ProgressHUD::Mode::Text) texts.push_back(hud->detailsLabelText());
        return texts;
    }
    static bool holds(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static fnd::Value refusal(const char* code, const char* text) {
        return fnd::Value(fnd::Dictionary{{"respCode", code}, {"respDesc", text}});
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
