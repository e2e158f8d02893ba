// Base of the news screens' suites: the launched application with the
// account module (its login and error-code handler) against the sample
// server, the demo account logged in, and a news scene of "Main" pushed
// with what its opener gives it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ServerRequest.h"
#include "platform/services/ShareService.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/Storyboard.h"
#include "tests/account/LoginFlowTest.h"

namespace qd::test {

class NewsScreenTest : public LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        if (HasFatalFailure()) return;
        logIn();
    }

    template <class T>
    std::shared_ptr<T> push(const std::string& scene, const std::function<void(T&)>& give) {
        auto screen = std::dynamic_pointer_cast<T>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(scene));
        EXPECT_TRUE(screen) << scene;
        if (!screen) return nullptr;
        give(*screen);
        navigation()->pushViewController(screen, false);
        driver.step(1);
        return screen;
    }

    // Waits until the server has answered every request of the application.
    bool settled() {
        return runUntil([] { return ServerRequest::inFlight() == 0; });
    }

    static std::string status() { return ui::StatusHUD::isVisible() ? ui::StatusHUD::currentStatus() : std::string(); }
    static bool shows(ui::StatusHUD::Kind kind, const std::string& text) {
        return ui::StatusHUD::currentKind() == kind && status() == text;
    }
    // The "data" of the requests the server received on a path, in order.
    std::vector<fnd::Value> sent(const std::string& path) {
        std::vector<fnd::Value> out;
        fnd::Value requests = server().requests(path);
        for (const auto& request : requests.array()) out.push_back(request["data"]);
        return out;
    }
};

}  // namespace qd::test
