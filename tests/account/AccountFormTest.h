// Base of the older account screens' suites (registration, recovery,
// password change): the login flow's set-up, the screens reached from the
// login screen, the error and success statuses they show, and the codes the
// sample server issued.
#pragma once

#include <functional>
#include <string>

#include "account/QXUserLoginProxy.h"
#include "platform/ui/StatusHUD.h"
#include "tests/account/LoginFlowTest.h"

namespace qd::test {

class AccountFormTest : public LoginFlowTest {
public:
    // A scene of "Main" pushed as its menu would push it, given what the menu gives it.
    template <class T>
    std::shared_ptr<T> pushed(const char* identifier, const std::function<void(T&)>& given = nullptr) {
        auto screen = std::dynamic_pointer_cast<T>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(identifier));
        EXPECT_TRUE(screen) << identifier;
        if (!screen) return nullptr;
        if (given) given(*screen);
        navigation()->pushViewController(screen, false);
        driver.step(1);
        return screen;
    }

protected:
    // The screen a segue of the login screen opens.
    template <class T>
    std::shared_ptr<T> openFromLogin(const char* linkIdentifier) {
        auto login = pushLoginScreen();
        if (!login) return nullptr;
        EXPECT_TRUE(driver.tapIdentifier(linkIdentifier));
        driver.step(1);
        auto screen = std::dynamic_pointer_cast<T>(top());
        EXPECT_TRUE(screen) << top()->className();
        return screen;
    }

    // Logs in through the login proxy, as the login screen's road does, and waits for the answer.
    void logIn(const std::string& account, const std::string& password) {
        auto proxy =
            std::dynamic_pointer_cast<QXUserLoginProxy>(WQClient::getInstance()->retrieveProxy("QXUserLoginProxy"));
        ASSERT_TRUE(proxy);
        bool done = false;
        proxy->loginWithAccount(account, password, [&](const std::shared_ptr<QXHttpObject>&) { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
    }

    // The status shown now ("" when none) and whether it is an error.
    static std::string status() { return ui::StatusHUD::isVisible() ? ui::StatusHUD::currentStatus() : std::string(); }
    static bool showsError(const std::string& text) {
        return ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Error && status() == text;
    }
    static bool showsSuccess(const std::string& text) {
        return ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Success && status() == text;
    }
    // Lets the status go, so the next one can be told apart.
    void dismissStatus() {
        ui::StatusHUD::dismiss();
        driver.step(1);
    }

    // The code the server issued for the purpose ("1" registration, "2" recovery, "3" binding).
    // "" while there is none (a missing value's stringValue would be "(null)").
    std::string issuedCode(const std::string& func, const std::string& account) {
        fnd::Value code = server().state()["handlers"]["accounts"]["codes"][func + ":" + account]["code"];
        return code.isText() ? code.text() : std::string();
    }

    // Waits until the server has issued the code and no busy box (which takes
    // every touch) covers the screen: a person types the code once it came.
    std::string awaitIssuedCode(const std::string& func, const std::string& account) {
        bool issued = runUntil([&] { return !issuedCode(func, account).empty() && !loadingBoxShown(); });
        EXPECT_TRUE(issued) << "no code " << func << " for " << account;
        return issuedCode(func, account);
    }

    // The text of the last request on the path, decoded.
    fnd::Value lastRequestData(const std::string& path) {
        auto requests = server().requests(path);
        return requests.array().empty() ? fnd::Value() : requests.array().back()["data"];
    }
};

}  // namespace qd::test
