// The screens that show one question or one lesson with the shared bottom
// bar, against the sample server, logged in as the demo user, online until
// a case says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/net/ReachabilityManager.h"
#include "platform/ui/StatusHUD.h"
#include "records/YVNotesViewController.h"
#include "tests/account/LoginFlowTest.h"

namespace qd::test {

class RecordScreenTest : public LoginFlowTest {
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

    // Taps a bar button and waits until the answer to what it sent was handled.
    void tapBar(const char* identifier) {
        ui::StatusHUD::dismiss();
        ASSERT_TRUE(driver.tapIdentifier(identifier));
        ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    }
    // Taps a bar button that opens the note editor (笔记, 纠错): the editor on
    // top then, or nothing.
    std::shared_ptr<YVNotesViewController> editorFromBar(const char* identifier) {
        if (!driver.tapIdentifier(identifier)) return nullptr;
        driver.step(1);
        return std::dynamic_pointer_cast<YVNotesViewController>(top());
    }
    // The progress view's text, or "" when none shows.
    static std::string status() { return ui::StatusHUD::isVisible() ? ui::StatusHUD::currentStatus() : ""; }
    // The demo user's study records of a kind ("notes", "favourites").
    fnd::Value recordsOfDemo(const char* kind) {
        return server().state()["handlers"]["studyrecords"]["users"]["10001"][kind];
    }
};

}  // namespace qd::test
