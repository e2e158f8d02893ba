// Password recovery against the sample server: the code request's account
// rules, the code check and its hand-over to step 2, step 2's checks, the
// reset that carries the checked code and returns to the login screen, and
// a reset the server refuses without a checked code.
#include <gtest/gtest.h>

#include "account/YVFindPass2ViewController.h"
#include "account/YVFindPassViewController.h"
#include "tests/account/AccountFormTest.h"

namespace {

class PasswordRecoveryTest : public qd::test::AccountFormTest {
protected:
    void SetUp() override {
        AccountFormTest::SetUp();
        // If the base fixture's SetUp failed fatally, the environment is half built, so the
        // recovery screen is not opened on top of it.
        if (HasFatalFailure()) return;
        step1 = openFromLogin<YVFindPassViewController>("wangji");
        // An assertion inside SetUp stops the test before its body runs, so every test body can
        // use step1 without checking it.
        ASSERT_TRUE(step1);
    }

    // Step 1 done for the demo account with the code the server sent.
    std::shared_ptr<YVFindPass2ViewController> checkCode(const std::string& account) {
        typeInto(step1->nameTF, account);
        EXPECT_TRUE(driver.tapIdentifier("codeBtn"));
        // The "2" matches the func value that the code request sends, as the first test checks, so
        // the awaited code is the one this request made the server issue.
        typeInto(step1->password, awaitIssuedCode("2", account));
        EXPECT_TRUE(driver.tapIdentifier("nextButton"));
        // Waits until step 1 is no longer on top; the cast then yields null if anything other than
        // step 2 was pushed, which is why callers assert on the result.
        EXPECT_TRUE(runUntil([&] { return top() != step1; }));
        return std::dynamic_pointer_cast<YVFindPass2ViewController>(top());
    }

    std::shared_ptr<YVFindPassViewController> step1;
};

TEST_F(PasswordRecoveryTest, TheCodeRequestTellsPhoneFromEmail) {
    // A row with no error expects one vcode request carrying typ; the expected typ is "1" for an
    // 11-digit phone number and "2" for an e-mail address, while the empty and ten-digit accounts
    // are refused before anything is sent.
    struct Row {
        const char* account;
        const char* error;  // nothing: a request goes out
        const char* typ;
    } rows[] = {
        {"", "请输入正确的手机号/邮箱!", nullptr},
        {"1380013800", "请输入正确的手机号/邮箱!", nullptr},
        {"13800138000", nullptr, "1"},
        {"demo@example.com", nullptr, "2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.account);
        // The count is taken before the tap, so a refused row can prove that it sent no request at
        // all.
        std::size_t before = requestCount("vcode");
        typeInto(step1->nameTF, row.account);
        ASSERT_TRUE(driver.tapIdentifier("codeBtn"));
        if (row.error) {
            EXPECT_TRUE(runUntil([&] { return showsError(row.error); }, 3)) << status();
            EXPECT_EQ(requestCount("vcode"), before);
        } else {
            ASSERT_TRUE(runUntil([&] { return requestCount("vcode") == before + 1; }));
            EXPECT_EQ(lastRequestData("vcode"),
                      fnd::Value(fnd::Dictionary{{"typ", row.typ}, {"text", row.account}, {"func", "2"}}));
            // The reply starts the countdown; a fresh button for the next row.
            ASSERT_TRUE(runUntil([&] { return step1->countdown->running(); }));
            step1->countdown->reset(true);
        }
        // Clears the status shown for this row, so showsError on the next row cannot match a
        // leftover message.
        dismissStatus();
    }
}

// The 11-digit number passes the local check, so only the server's reply refuses it; a refused
// request must leave the countdown stopped.
TEST_F(PasswordRecoveryTest, AnUnknownAccountGetsTheServersRefusal) {
    typeInto(step1->nameTF, "13912345678");
    ASSERT_TRUE(driver.tapIdentifier("codeBtn"));
    ASSERT_TRUE(runUntil([&] { return showsError("该账号未注册"); }));
    EXPECT_FALSE(step1->countdown->running());
}

TEST_F(PasswordRecoveryTest, TheCodeCheckRefusesAWrongCodeAndSendsTheAccountType) {
    // The checks run in order: a missing account is reported before a missing code, and both are
    // refused before any request goes out.
    ASSERT_TRUE(driver.tapIdentifier("nextButton"));
    EXPECT_TRUE(showsError("请输入注册或绑定的手机号/邮箱"));
    typeInto(step1->nameTF, "1380013800");
    ASSERT_TRUE(driver.tapIdentifier("nextButton"));
    EXPECT_TRUE(showsError("请输入验证码"));
    dismissStatus();
    // Ten digits are no phone number: they go out as an e-mail account.
    typeInto(step1->password, "123456");
    ASSERT_TRUE(driver.tapIdentifier("nextButton"));
    // Exactly one check request is expected, because the first two taps never left the screen.
    ASSERT_TRUE(runUntil([&] { return requestCount("user/checkCode") == 1; }));
    EXPECT_EQ(lastRequestData("user/checkCode")["uType"], fnd::Value("2"));
    ASSERT_TRUE(runUntil([&] { return showsError("该账号未注册"); }));
    // After the refusal, step 1 stays on top and nothing is pushed.
    EXPECT_EQ(top(), step1);
}

TEST_F(PasswordRecoveryTest, ACheckedCodeResetsThePasswordAndReturnsToTheLoginScreen) {
    auto step2 = checkCode("13800138000");
    ASSERT_TRUE(step2);
    // A phone-number account reaches step 2 as uType "1", along with the account itself.
    EXPECT_EQ(step2->uType, "1");
    EXPECT_EQ(step2->uName, "13800138000");
    // Returning from step 2 shows a fresh get-code button.
    EXPECT_EQ(step1->codeLabel.lock()->text(), "获取验证码");
    // Each row breaks one rule: 5 characters are too short, 20 are too many, and two different
    // entries do not match.
    struct Row {
        const char* first;
        const char* again;
        const char* message;
    } rows[] = {{"12345", "12345", "请输入6位数以上新密码"},
                {"12345678901234567890", "12345678901234567890", "请输入20位数以内密码"},
                {"newpass1", "newpass2", "两次密码输入不一致"}};
    for (const auto& row : rows) {
        typeInto(step2->nameTF, row.first);
        typeInto(step2->codeTF, row.again);
        ASSERT_TRUE(driver.tapIdentifier("confirmButton"));
        EXPECT_TRUE(showsError(row.message)) << row.message;
        dismissStatus();
    }
    // The mark still shows the error image because the last row left two different passwords in
    // the fields.
    EXPECT_EQ(step2->code_img.lock()->image(), ui::Image::imageNamed("content_选项单选错误.png"));
    // Nineteen characters sit just under the 20 refused above, and the two entries are equal, so
    // the mark turns to the correct image.
    typeInto(step2->nameTF, "1234567890123456789");
    typeInto(step2->codeTF, "1234567890123456789");
    EXPECT_EQ(step2->code_img.lock()->image(), ui::Image::imageNamed("content_选项单选正确.png"));
    ASSERT_TRUE(driver.tapIdentifier("confirmButton"));
    ASSERT_TRUE(runUntil([&] { return top()->className() == std::string("YVLoginViewController"); }));
    EXPECT_TRUE(showsSuccess("密码重置成功"));
    // Two controllers are left on the stack, so both recovery steps are gone and the login screen
    // is on top of the one below it.
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);
    auto sent = lastRequestData("user/backPass");
    EXPECT_EQ(sent["uNewPass"], fnd::Value("1234567890123456789"));
    // The reset carries the six-character code that step 1 checked.
    EXPECT_EQ(sent["code"].stringValue().size(), 6u);
}

TEST_F(PasswordRecoveryTest, AResetWithoutACheckedCodeIsRefused) {
    auto step2 = checkCode("13800138000");
    ASSERT_TRUE(step2);
    // Replacing the checked code with one the server never checked makes the server refuse the
    // reset, and step 2 stays on top.
    step2->setCode("000000");
    typeInto(step2->nameTF, "newpass1");
    typeInto(step2->codeTF, "newpass1");
    ASSERT_TRUE(driver.tapIdentifier("confirmButton"));
    ASSERT_TRUE(runUntil([&] { return showsError("请先验证验证码"); }));
    EXPECT_EQ(top(), step2);
}

}  // namespace
