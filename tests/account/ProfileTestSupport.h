// Base of the profile suites: the demo user logged in against the sample
// server, the profile editor of "Main" pushed over the first screen, and
// the rows and requests the suites read.
#pragma once

#include <memory>
#include <string>

#include "account/YVUserCenterViewController.h"
#include "account/YVZhangHuSafeTableViewCell.h"
#include "platform/ui/Storyboard.h"
#include "tests/account/AccountFormTest.h"

namespace qd::test {

class ProfileTest : public AccountFormTest {
protected:
    void SetUp() override {
        AccountFormTest::SetUp();
        if (HasFatalFailure()) return;
        logIn("13800138000", "123456");
    }

    // The profile editor pushed and its first reload answered.
    std::shared_ptr<YVUserCenterViewController> openProfile() {
        auto screen = std::dynamic_pointer_cast<YVUserCenterViewController>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "YVUserCenterViewController"));
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        std::size_t before = requestCount("user/info");
        navigation()->pushViewController(screen, false);
        EXPECT_TRUE(
            runUntil([&] { return requestCount("user/info") > before && !screen->userInfo->nickname.isNil(); }));
        driver.step(1);
        return screen;
    }

    // The value a row of the editor's table shows.
    static std::string rowValue(const std::shared_ptr<YVUserCenterViewController>& screen, long row) {
        auto table = screen->table.lock();
        auto cell = std::dynamic_pointer_cast<YVZhangHuSafeTableViewCell>(
            table ? table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)) : nullptr);
        auto label = cell ? cell->name2.lock() : nullptr;
        return label ? label->text() : "(no row)";
    }
};

}  // namespace qd::test
