// The demo user logged in against the sample server with the network on,
// for the favourites' screens (the review centre's tab, one folder's list),
// and the page they push on top once it is there.
#pragma once

#include <memory>

#include "platform/net/ReachabilityManager.h"
#include "platform/ui/StatusHUD.h"
#include "tests/account/LoginFlowTest.h"

namespace qd::test {

class FavouritesTest : public LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        if (HasFatalFailure()) return;
        net::ReachabilityManager::sharedManager()->startMonitoring();
        net::ReachabilityManager::sharedManager()->setOverrideStatus(net::ReachabilityStatus::ReachableViaWiFi);
        logIn();
    }
    void TearDown() override {
        while (driver.hasAlert()) driver.tapAlertButton(0);
        ui::StatusHUD::dismiss();
        net::ReachabilityManager::sharedManager()->setOverrideStatus(std::nullopt);
        net::ReachabilityManager::sharedManager()->stopMonitoring();
        LoginFlowTest::TearDown();
    }

    // Waits for the page pushed on top, as a T.
    template <class T>
    std::shared_ptr<T> pushedPage() {
        std::shared_ptr<T> page;
        EXPECT_TRUE(runUntil([&] {
            driver.step(0.05);
            page = std::dynamic_pointer_cast<T>(navigation()->topViewController());
            return page != nullptr;
        }));
        return page;
    }
};

}  // namespace qd::test
