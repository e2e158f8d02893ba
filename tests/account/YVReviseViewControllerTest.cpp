// The password change against the sample server, for a logged-in user: the
// four checks, a refused old password, and an accepted change that closes the
// screen and keeps the new password out of the user defaults.
#include <gtest/gtest.h>

#include "account/QXUserLoginProxy.h"
#include "account/YVLoginManager.h"
#include "account/YVReviseViewController.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/security/CredentialStore.h"
#include "platform/ui/Storyboard.h"
#include "tests/account/AccountFormTest.h"

namespace {

// Logs in as 13800138000 with 123456, then builds the screen from the storyboard and pushes it
// without animation. Each step stops on a fatal failure.
class YVReviseViewControllerTest : public qd::test::AccountFormTest {
protected:
    void SetUp() override {
        AccountFormTest::SetUp();
        if (HasFatalFailure()) return;
        logIn("13800138000", "123456");
        if (HasFatalFailure()) return;
        screen = std::dynamic_pointer_cast<YVReviseViewController>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "YVReviseViewController"));
        ASSERT_TRUE(screen);
        navigation()->pushViewController(screen, false);
        driver.step(1);
    }

    // pass1 takes the old password, pass2 the new one and pass3 its repeat.
    void fill(const std::string& old, const std::string& fresh, const std::string& again) {
        typeInto(screen->pass1, old);
        typeInto(screen->pass2, fresh);
        typeInto(screen->pass3, again);
    }

    std::shared_ptr<YVReviseViewController> screen;
};

// The checks run in this order: old not empty, new of 6 to 18 characters (5 and 19 fail), repeat
// not empty, match. Six blanks are refused by the length check although they are six characters
// long.
TEST_F(YVReviseViewControllerTest, TheChecksRunInOrder) {
    struct Row {
        const char* old;
        const char* fresh;
        const char* again;
        const char* message;
    } rows[] = {
        {"", "newpass1", "newpass1", "请输入旧密码"},
        {"123456", "12345", "12345", "请输入6-18位数的新密码"},
        {"123456", "1234567890123456789", "1234567890123456789", "请输入6-18位数的新密码"},
        {"123456", "      ", "      ", "请输入6-18位数的新密码"},
        {"123456", "newpass1", "", "请再次输入密码"},
        {"123456", "newpass1", "newpass2", "密码不一致"},
    };
    for (const auto& row : rows) {
        fill(row.old, row.fresh, row.again);
        ASSERT_TRUE(driver.tapIdentifier("submitButton"));
        EXPECT_TRUE(showsError(row.message)) << row.message;
        dismissStatus();
    }
    // None of the refused submissions reached the endpoint.
    EXPECT_EQ(requestCount("user/editPass"), 0u);
}

// The local checks pass; the sample server refuses "wrong1" and the screen stays.
TEST_F(YVReviseViewControllerTest, AWrongOldPasswordIsTheServersToRefuse) {
    fill("wrong1", "newpass1", "newpass1");
    ASSERT_TRUE(driver.tapIdentifier("submitButton"));
    ASSERT_TRUE(runUntil([&] { return showsError("原密码错误"); }));
    EXPECT_EQ(top(), screen);
}

TEST_F(YVReviseViewControllerTest, AnAcceptedChangeClosesTheScreenAndKeepsThePasswordSecret) {
    // Eighteen characters pass; a leading blank is sent as typed.
    const std::string fresh = " 23456789012345678";
    fill("123456", fresh, fresh);
    // The tick image shows once the repeat matches the new password.
    EXPECT_EQ(screen->tfimg.lock()->image(), ui::Image::imageNamed("content_选项单选正确.png"));
    ASSERT_TRUE(driver.tapIdentifier("submitButton"));
    ASSERT_TRUE(runUntil([&] { return top() != screen; }));
    EXPECT_TRUE(showsSuccess("密码修改成功"));
    // The new password goes as uNewPass and the old one as password.
    EXPECT_EQ(lastRequestData("user/editPass"),
              fnd::Value(fnd::Dictionary{{"uNewPass", fresh}, {"password", "123456"}}));
    // loginRead reports the new password. The archived record under LoginTypePlist has no
    // password; the credential store holds it under "LoginTypePlist.password".
    EXPECT_EQ(YVLoginManager::loginRead()["password"], fnd::Value(fresh));
    // The archived record holds no password; the credential store does.
    auto stored = fnd::unarchiveObjectWithData(defaults().dataForKey("LoginTypePlist"));
    EXPECT_TRUE(stored.isDictionary());
    EXPECT_TRUE(stored["password"].isNil());
    EXPECT_EQ(sec::CredentialStore::shared().get("LoginTypePlist.password"), fresh);
}

// respCode "0" is accepted as a success: the screen closes and loginRead reports the new password.
TEST_F(YVReviseViewControllerTest, AChangeAnsweredWithTheCodeZeroIsAccepted) {
    server().setNextReply(
        "user/editPass", qd::test::SampleReply::withBody(fnd::Dictionary{{"respCode", "0"}, {"respDesc", "修改成功"}}));
    fill("123456", "newpass1", "newpass1");
    ASSERT_TRUE(driver.tapIdentifier("submitButton"));
    ASSERT_TRUE(runUntil([&] { return top() != screen; })) << "the screen closes";
    EXPECT_TRUE(showsSuccess("修改成功"));
    EXPECT_EQ(YVLoginManager::loginRead()["password"], fnd::Value("newpass1"));
}

}  // namespace
