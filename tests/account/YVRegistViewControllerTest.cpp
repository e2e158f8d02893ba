// Registration against the sample server: the seven checks in their order,
// the code request with its countdown on the manual clock, a refused code
// request, the mode switch, the live feedback, the agreement, a registration
// that pops the screen, and the back button without a title.
#include <gtest/gtest.h>

#include "account/YVRegistViewController.h"
#include "account/YVWebShowViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/BarItemView.h"
#include "tests/account/AccountFormTest.h"

namespace {

// SetUp opens the registration screen through the login screen's "zhuceLabel" link, so each test
// starts on it.
class YVRegistViewControllerTest : public qd::test::AccountFormTest {
protected:
    void SetUp() override {
        AccountFormTest::SetUp();
        if (HasFatalFailure()) return;
        screen = openFromLogin<YVRegistViewController>("zhuceLabel");
        ASSERT_TRUE(screen);
    }

    // Fills the account, code, password and repeat fields in that order.
    void fill(const std::string& account, const std::string& code, const std::string& password,
              const std::string& again) {
        typeInto(screen->nameTF, account);
        typeInto(screen->codeTF, code);
        typeInto(screen->passTF, password);
        typeInto(screen->pass2TF, again);
    }

    // The code label shows either the request prompt or the countdown text.
    std::string codeLabel() const { return screen->codeLabel.lock()->text(); }
    bool codeButtonEnabled() const { return screen->codeBtn.lock()->isEnabled(); }

    std::shared_ptr<YVRegistViewController> screen;
};

// Each row sets the mode, fills the form, may untick the agreement, taps register and expects the
// first failing check's message. The checks run in this order: empty account (per mode), number or
// address format, code, minimum length, maximum length, match, agreement.
TEST_F(YVRegistViewControllerTest, TheSevenChecksRunInOrder) {
    struct Row {
        bool emailMode;
        const char* account;
        const char* code;
        const char* password;
        const char* again;
        bool untick;
        const char* message;
    } rows[] = {
        {false, "", "123456", "secret1", "secret1", false, "请输入手机号码"},
        {true, "", "123456", "secret1", "secret1", false, "请输入邮箱号"},
        {false, "12912345678", "123456", "secret1", "secret1", false, "请输入正确的电话号码"},
        {false, "139123456789", "123456", "secret1", "secret1", false, "请输入正确的电话号码"},
        {true, "a@mailcom", "123456", "secret1", "secret1", false, "请输入正确的邮箱号"},
        {false, "13912345678", "", "secret1", "secret1", false, "请输入验证码"},
        {false, "13912345678", "123456", "12345", "12345", false, "请输入至少6位数密码"},
        {false, "13912345678", "123456", "12345678901234567890", "12345678901234567890", false, "请输入20位数以内密码"},
        {false, "13912345678", "123456", "secret1", "secret2", false, "输入密码不一致"},
        {false, "13912345678", "123456", "secret1", "secret1", true, "请先确认阅读并同意《QuorexDurel用户协议》"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        // isPhoneRegist equal to emailMode means the screen is in the other mode, so the mode
        // button is tapped. Switching empties the form, which is why filling comes after.
        if (screen->isPhoneRegist == row.emailMode) {
            ASSERT_TRUE(driver.tapIdentifier("emailButton"));
        }
        fill(row.account, row.code, row.password, row.again);
        // Unticking before the tap and ticking again after it keeps the agreement ticked for the
        // next row.
        if (row.untick) {
            ASSERT_TRUE(driver.tapIdentifier("selectrdBtn"));
        }
        ASSERT_TRUE(driver.tapIdentifier("registButton"));
        // status() tells what the HUD shows when the expectation fails.
        EXPECT_TRUE(showsError(row.message)) << status();
        if (row.untick) {
            ASSERT_TRUE(driver.tapIdentifier("selectrdBtn"));
        }
        // Dismisses the error, so the next row's showsError sees only its own message.
        dismissStatus();
    }
    // None of the refused attempts reached the registration endpoint.
    EXPECT_EQ(requestCount("user/reg"), 0u);
    // Six and nineteen characters pass the length checks; a 16x, 17x or 19x number passes the number check.
    for (const char* password : {"123456", "1234567890123456789"}) {
        // The last row left the screen in phone mode. firstProblem runs the same checks without a
        // tap and returns nullopt once all pass; lengths 6 and 19 pass where 5 and 20 failed
        // above.
        EXPECT_EQ(screen->isPhoneRegist, true);
        fill("19912345678", "123456", password, password);
        EXPECT_EQ(screen->firstProblem(), std::nullopt) << password;
    }
}

// An eleven-digit number enables the button. The request sends typ "1", the number as text, and
// func "1".
TEST_F(YVRegistViewControllerTest, ACodeStartsASixtySecondCountdown) {
    typeInto(screen->nameTF, "17012345678");
    EXPECT_TRUE(codeButtonEnabled());
    ASSERT_TRUE(driver.tapIdentifier("codeBtn"));
    ASSERT_TRUE(runUntil([&] { return codeLabel() != "获取验证码"; }));
    EXPECT_EQ(lastRequestData("vcode"),
              fnd::Value(fnd::Dictionary{{"typ", "1"}, {"text", "17012345678"}, {"func", "1"}}));
    // The sample server issued a six-character code for that number.
    EXPECT_EQ(issuedCode("1", "17012345678").size(), 6u);
    // runUntil stepped the clock one second past the first tick.
    EXPECT_EQ(codeLabel(), "58s后重发");
    EXPECT_FALSE(codeButtonEnabled());
    // 57 more seconds leave one second on the label. One more restores the prompt, the white label
    // colour and the button.
    driver.step(57);
    EXPECT_EQ(codeLabel(), "1s后重发");
    EXPECT_FALSE(codeButtonEnabled());
    driver.step(1);
    EXPECT_EQ(codeLabel(), "获取验证码");
    EXPECT_EQ(screen->codeLabel.lock()->textColor(), ui::Color::whiteColor());
    EXPECT_TRUE(codeButtonEnabled());
}

// The sample server refuses a code for this already registered number. The label keeps the prompt
// and the countdown never starts.
TEST_F(YVRegistViewControllerTest, ACodeForATakenAccountIsRefusedWithoutCountdown) {
    typeInto(screen->nameTF, "13800138000");
    ASSERT_TRUE(driver.tapIdentifier("codeBtn"));
    ASSERT_TRUE(runUntil([&] { return showsError("该账号已注册"); }, 10));
    EXPECT_EQ(codeLabel(), "获取验证码");
    EXPECT_FALSE(screen->countdown->running());
}

// The mode button stops a running countdown, restores the prompt and empties the fields. It also
// switches the title, typ to "2", the placeholder and the mode link's text.
TEST_F(YVRegistViewControllerTest, SwitchingModesStopsTheCountdownAndEmptiesTheForm) {
    typeInto(screen->nameTF, "13912345678");
    ASSERT_TRUE(driver.tapIdentifier("codeBtn"));
    ASSERT_TRUE(runUntil([&] { return screen->countdown->running(); }));
    typeInto(screen->passTF, "secret1");
    ASSERT_TRUE(driver.tapIdentifier("emailButton"));
    EXPECT_FALSE(screen->countdown->running());
    EXPECT_EQ(codeLabel(), "获取验证码");
    EXPECT_EQ(screen->nameTF.lock()->text(), "");
    EXPECT_EQ(screen->passTF.lock()->text(), "");
    EXPECT_EQ(screen->title, "邮箱注册");
    EXPECT_EQ(screen->typ, "2");
    EXPECT_EQ(screen->nameTF.lock()->placeholder(), "请输入邮箱");
    EXPECT_EQ(screen->emailLabel.lock()->text(), "手机号注册>>");
    // While typing an address the button waits for a whole address.
    typeInto(screen->nameTF, "a@b.c");
    EXPECT_FALSE(codeButtonEnabled());
    ASSERT_TRUE(driver.typeText("om"));
    EXPECT_TRUE(codeButtonEnabled());
    ASSERT_TRUE(driver.tapIdentifier("emailButton"));
    EXPECT_EQ(screen->title, "手机号注册");
    // In phone mode any eleven characters enable it; the full check runs on the tap.
    typeInto(screen->nameTF, "1234567890");
    // Ten characters keep the button disabled and the eleventh enables it. The tap then refuses
    // the number with the format message.
    EXPECT_FALSE(codeButtonEnabled());
    ASSERT_TRUE(driver.typeText("1"));
    EXPECT_TRUE(codeButtonEnabled());
    ASSERT_TRUE(driver.tapIdentifier("codeBtn"));
    EXPECT_TRUE(showsError("请输入正确的电话号码"));
}

// The first mark shows once a password is typed. The repeat mark shows the wrong image while the
// repeat differs and the right image once it matches.
TEST_F(YVRegistViewControllerTest, ThePasswordMarksFollowTheTyping) {
    typeInto(screen->passTF, "secret1");
    EXPECT_FALSE(screen->pass_img.lock()->isHidden());
    typeInto(screen->pass2TF, "secret");
    EXPECT_EQ(screen->pass_img2.lock()->image(), ui::Image::imageNamed("content_选项单选错误.png"));
    ASSERT_TRUE(driver.typeText("1"));
    EXPECT_EQ(screen->pass_img2.lock()->image(), ui::Image::imageNamed("content_选项单选正确.png"));
}

TEST_F(YVRegistViewControllerTest, TheAgreementLinkOpensTheAgreementPage) {
    ASSERT_TRUE(driver.tapIdentifier("readButton"));
    driver.step(1);
    auto page = std::dynamic_pointer_cast<YVWebShowViewController>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title, "QuorexDurel用户协议");
}

// The code is requested first and awaited. The issued code then registers, pops to the login
// screen and sends uType "1" with a non-empty versionNo. No UserID is stored, so registering does
// not log the user in.
TEST_F(YVRegistViewControllerTest, ARegistrationWithTheServersCodePopsTheScreen) {
    typeInto(screen->nameTF, "16612345678");
    ASSERT_TRUE(driver.tapIdentifier("codeBtn"));
    ASSERT_FALSE(awaitIssuedCode("1", "16612345678").empty());
    dismissStatus();
    // A wrong code is the server's to refuse; the screen stays.
    fill("16612345678", "000000", "secret1", "secret1");
    ASSERT_TRUE(driver.tapIdentifier("registButton"));
    ASSERT_TRUE(runUntil([&] { return showsError("验证码错误或已过期"); }));
    EXPECT_EQ(top(), screen);
    dismissStatus();
    fill("16612345678", issuedCode("1", "16612345678"), "secret1", "secret1");
    ASSERT_TRUE(driver.tapIdentifier("registButton"));
    ASSERT_TRUE(runUntil([&] { return top() != screen; }));
    EXPECT_TRUE(showsSuccess("注册成功"));
    EXPECT_EQ(top()->className(), "YVLoginViewController");
    auto sent = lastRequestData("user/reg");
    EXPECT_EQ(sent["uType"], fnd::Value("1"));
    EXPECT_FALSE(sent["versionNo"].stringValue().empty());
    EXPECT_TRUE(defaults().objectForKey("UserID").isNil());
}

// A reply with respCode "0" counts as success too, and also pops the screen.
TEST_F(YVRegistViewControllerTest, ARegistrationAnsweredWithTheCodeZeroPopsTheScreen) {
    server().setNextReply(
        "user/reg", qd::test::SampleReply::withBody(fnd::Dictionary{{"respCode", "0"}, {"respDesc", "注册成功"}}));
    fill("16612345678", "123456", "secret1", "secret1");
    ASSERT_TRUE(driver.tapIdentifier("registButton"));
    ASSERT_TRUE(runUntil([&] { return top() != screen; }));
    EXPECT_TRUE(showsSuccess("注册成功"));
}

TEST_F(YVRegistViewControllerTest, TheBackButtonShowsTheArrowWithoutATitle) {
    auto back = navigation()->navigationBar()->backButton();
    ASSERT_TRUE(back);
    // The back button's title is empty.
    EXPECT_EQ(back->title(), "");
}

}  // namespace
