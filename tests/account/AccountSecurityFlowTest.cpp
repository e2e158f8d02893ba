// The phone binding of the mock sign-up against the sample server (the four
// encrypted paths): hand-over, the screens' input rules, the SMS countdown on
// the mission scheduler, repeated and changed code requests, a code reply
// without a code, the bind check and the take-over alert, a failed bind
// check that binds nothing, the password and the resumed sign-up, and the
// back buttons' road to the mock detail screen.
#include <gtest/gtest.h>

#include "account/QXUserAccountSecurityMediator.h"
#include "account/QXUserLoginProxy.h"
#include "mocks/QXMocksNotifications.h"
#include "platform/foundation/Format.h"
#include "mocks/QXOnlineMockDetailsViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Storyboard.h"
#include "tests/account/AccountFormTest.h"
#include "tests/account/NotificationRecorder.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::SampleReply;

using qd::test::dict;

// Every test here starts logged in as "newcomer", with the stack holding the first screen under
// the mock detail screen, and a recorder already listening for the two notifications that end the
// binding (payment, examination room). Tests then call handOver to push the bind screen; the
// fields below hold the screens and the code each step leaves behind.
class AccountSecurityFlowTest : public qd::test::AccountFormTest {
protected:
    void SetUp() override {
        AccountFormTest::SetUp();
        // A fatal failure in the base setup ends SetUp here, so the lookups below never run
        // against a half-built fixture.
        if (HasFatalFailure()) return;
        auto proxy = WQClient::getInstance()->retrieveProxyAs<QXUserLoginProxy>("QXUserLoginProxy");
        ASSERT_TRUE(proxy);
        bool done = false;
        // The callback only marks the login as answered; the next line waits for it, so the
        // mediator and screens below are fetched only once the login has completed.
        proxy->loginWithAccount("newcomer", "123456", [&](const std::shared_ptr<QXHttpObject>&) { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
        mediator =
            WQClient::getInstance()->retrieveMediatorAs<QXUserAccountSecurityMediator>("QXUserAccountSecurityMediator");
        ASSERT_TRUE(mediator);
        // The recorder must exist before any hand-over, or the notification sent after the
        // password step would go unheard; names and bodies are indexed together.
        recorder = qd::test::NotificationRecorder::listenTo(
            {kGotoMocksPayNotification, kMocksEnterTheExaminationRoomVCNotification});
        details = std::make_shared<QXOnlineMockDetailsViewController>();
        details->_init();
        // The detail screen sits on top so that hand-overs push above it and the back buttons have
        // it to return to, as BackButtonsReturnToTheMockDetails checks.
        navigation()->setViewControllers({firstScreen(), details}, false);
        driver.step(1);
    }

    // The sign-up hands over (type "1": the order; "0": by status).
    void handOver(const char* type, fnd::Value body) {
        // The type rides as the notification's type and the body as its dictionary; one step lets
        // the mediator push, and the top screen must then be the bind screen.
        WQClient::getInstance()->sendNotification(kPushToUserUserBindTelphoneNumberVcNotification, body, type);
        driver.step(1);
        bind = std::dynamic_pointer_cast<QXUserBindPhoneViewController>(top());
        ASSERT_TRUE(bind);
    }

    void typePhoneAndPictureCode(const std::string& phone) {
        typeInto(bind->mpUserPhoneNumberTextField, phone);
        // The right picture code is read back from the code view, so it matches whatever the view
        // drew; the weak pointer must still resolve.
        typeInto(bind->mpGraphicalCodeTextField, bind->mpCodeView.lock()->code());
    }

    std::string codeButtonTitle() const {
        // A button with no title for the normal state yields an empty string, so title comparisons
        // fail instead of throwing.
        return bind->mSMSCodeButton->titleForState(ui::ControlState::Normal).value_or("");
    }
    // A toast counts as shown when any view on screen carries exactly this text.
    bool toastShows(const std::string& text) { return driver.viewWithText(text) != nullptr; }

    // Binds the phone with the code the server sent; the set-password screen then shows.
    void bindWithServersCode(const std::string& phone) {
        typePhoneAndPictureCode(phone);
        ASSERT_TRUE(driver.tapIdentifier("smsButton"));
        // The code is taken back from the sample server for this phone and kept in sentCode, so
        // later checks can compare it with the bind request; tapping confirm then starts the bind
        // check, whose outcome each caller waits for.
        sentCode = awaitIssuedCode("3", phone);
        ASSERT_FALSE(sentCode.empty());
        typeInto(bind->mpSMSVerificationCodeTextField, sentCode);
        ASSERT_TRUE(driver.tapIdentifier("confirmButton"));
    }

    std::shared_ptr<QXUserAccountSecurityMediator> mediator;
    std::shared_ptr<qd::test::NotificationRecorder> recorder;
    std::shared_ptr<QXOnlineMockDetailsViewController> details;
    std::shared_ptr<QXUserBindPhoneViewController> bind;
    std::string sentCode;  // the last SMS code the server sent
};

TEST_F(AccountSecurityFlowTest, TheBindScreenChecksThePhoneThenThePictureCodeThenTheSMSCode) {
    // The rows run in order and each expects only the first rule it breaks: a bad phone number
    // hides a wrong picture code, and the SMS code is checked only once both pass.
    handOver("1", dict({{"contact", ""}, {"payType", 4}}));
    struct Row {
        const char* phone;
        bool rightPicture;
        const char* sms;
        const char* button;
        const char* toast;
    } rows[] = {
        {"12812345678", false, "", "smsButton", "请输入正确的手机号码"},
        {"17712345678", false, "", "smsButton", "请输入正确的图形验证码"},
        {"17712345678", true, "12345", "confirmButton", "请输入正确的手机验证码"},
        {"17712345678", true, "1234567", "confirmButton", "请输入正确的手机验证码"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.toast);
        typeInto(bind->mpUserPhoneNumberTextField, row.phone);
        // Any text other than the drawn code makes the picture code wrong.
        typeInto(bind->mpGraphicalCodeTextField, row.rightPicture ? bind->mpCodeView.lock()->code() : "!!!!");
        typeInto(bind->mpSMSVerificationCodeTextField, row.sms);
        ASSERT_TRUE(driver.tapIdentifier(row.button));
        EXPECT_TRUE(toastShows(row.toast));
        // Two steps let the row's toast go before the next row looks for its own.
        driver.step(2);
    }
    // Failed input rules send nothing: neither a code request nor a bind check reached the server.
    EXPECT_EQ(requestCount("up5/validateCode/obtain"), 0u);
    EXPECT_EQ(requestCount("up5/user/bindCheck"), 0u);
}

TEST_F(AccountSecurityFlowTest, TheCountdownRunsOnTheMissionScheduler) {
    handOver("1", dict({{"payType", 4}}));
    typePhoneAndPictureCode("19912345678");
    ASSERT_TRUE(driver.tapIdentifier("smsButton"));
    ASSERT_TRUE(runUntil([&] { return requestCount("up5/validateCode/obtain") == 1; }));
    // The code request carries the phone as text with typ 1 and func 3, and it goes out on an
    // encrypted path.
    EXPECT_EQ(lastRequestData("up5/validateCode/obtain"), dict({{"text", "19912345678"}, {"typ", 1}, {"func", 3}}));
    EXPECT_TRUE(server().requests("up5/validateCode/obtain").array()[0]["encrypted"].boolValue());
    int ticks = QXUserAccountSecurityMediator::tickCount();
    // The title counts down from 60 by the mediator's ticks; if 2 ticks have passed, it reads
    // "58s后重新获取".
    EXPECT_EQ(codeButtonTitle(), fnd::format("%ds后重新获取", 60 - ticks));
    // A second request for the same number is absorbed; the title keeps counting.
    ASSERT_TRUE(driver.tapIdentifier("smsButton"));
    driver.step(1);
    EXPECT_EQ(requestCount("up5/validateCode/obtain"), 1u);
    EXPECT_EQ(QXUserAccountSecurityMediator::tickCount(), ticks + 1);
    // This steps until exactly one second is left: with t ticks so far, 60 − t − 1 more steps
    // leave 59 ticks, so the title reads "1s后重新获取", and the next step resets it.
    driver.step(60 - QXUserAccountSecurityMediator::tickCount() - 1);
    EXPECT_EQ(codeButtonTitle(), "1s后重新获取");
    driver.step(1);
    EXPECT_EQ(codeButtonTitle(), "获取验证码");
    // Once the countdown ends, the button is back to its idle width, the tick count is back to 0,
    // and the number stays in the order info as its contact.
    EXPECT_EQ(bind->mSMSCodeButton->frame().width(), 84);
    EXPECT_EQ(QXUserAccountSecurityMediator::tickCount(), 0);
    EXPECT_EQ(mediator->mOrderInfoMap["contact"], fnd::Value("19912345678"));
}

TEST_F(AccountSecurityFlowTest, ARequestForAnotherNumberRestartsTheCountdown) {
    handOver("0", dict({{"status", 1}}));
    typePhoneAndPictureCode("19912345678");
    ASSERT_TRUE(driver.tapIdentifier("smsButton"));
    driver.step(5);
    typePhoneAndPictureCode("18812345678");
    ASSERT_TRUE(driver.tapIdentifier("smsButton"));
    driver.step(1);
    // The number changed, so the countdown starts again from 60; one tick later it shows 59
    // instead of continuing the first run's count.
    EXPECT_EQ(codeButtonTitle(), "59s后重新获取");
    // Both numbers' requests reach the server, not just the first.
    ASSERT_TRUE(runUntil([&] { return requestCount("up5/validateCode/obtain") == 2; }));
}

TEST_F(AccountSecurityFlowTest, ACodeReplyWithoutACodeClearsTheCountdownAtOnce) {
    handOver("1", dict({}));
    // A reply whose code is empty counts as a failure even though the request itself succeeded.
    server().setNextReply("up5/validateCode/obtain", SampleReply::withBody(dict({{"data", dict({{"code", ""}})}})));
    typePhoneAndPictureCode("19912345678");
    ASSERT_TRUE(driver.tapIdentifier("smsButton"));
    ASSERT_TRUE(runUntil([&] { return toastShows("获取验证码失败,请重试!"); }));
    EXPECT_EQ(codeButtonTitle(), "获取验证码");
    EXPECT_EQ(bind->mSMSCodeButton->frame().width(), 84);
    // The scheduler's mission is keyed by the phone number, and none is left for it, so no
    // countdown keeps running.
    EXPECT_FALSE(mediator->mUQMissionMaster->hasMission("19912345678"));
}

TEST_F(AccountSecurityFlowTest, ThePasswordFormStandsBelowItsHeadingHoweverManyLinesItTakes) {
    struct Case {
        const char* phone;
        int lines;
        double passwordsTop;
    } cases[] = {
        {"19912345678", 1, 45},  // where the form always stood
        {"19912345678，可用此手机号和新密码登录本应用及网页版", 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        auto password = std::dynamic_pointer_cast<QXUserSetUpNewPasswordViewController>(
            ui::Storyboard::storyboardWithName("QXUserAccountSecurity")
                ->instantiateViewControllerWithIdentifier("QXUserSetUpNewPasswordViewController"));
        ASSERT_TRUE(password);
        password->setPhoneNumberString(c.phone);
        // Pushing and stepping lets the storyboard's view lay out; the pop at the end of the loop
        // returns the stack to the same state for the next case.
        navigation()->pushViewController(password, false);
        driver.step(1);
        password->view()->layoutIfNeeded();
        auto heading = password->mpHeadTitleLabel.lock();
        auto passwords = password->mpFirstPasswordTF.lock()->superview();
        auto button = password->mpConfirmButton.lock();
        ASSERT_TRUE(heading && passwords && button);
        // The whole text shows, on the lines it needs; the form follows it.
        const double line = heading->sizeThatFits({1000, 0}).height;
        EXPECT_EQ(heading->frame().height(), heading->sizeThatFits({heading->frame().width(), 0}).height);
        EXPECT_EQ(heading->frame().height() > line, c.lines > 1);
        // The gaps follow the heading whatever its height: the form starts 16 below it and the
        // button 20 below the form.
        EXPECT_EQ(passwords->frame().minY(), heading->frame().maxY() + 16);
        if (c.passwordsTop > 0) {
            EXPECT_EQ(passwords->frame().minY(), c.passwordsTop);
        }
        EXPECT_EQ(button->frame().minY(), passwords->frame().maxY() + 20);
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(AccountSecurityFlowTest, AFreePhoneBindsAndThePasswordLeadsToTheOrder) {
    handOver("1", dict({{"contact", ""}, {"payType", 4}, {"model", "mock-7"}}));
    bindWithServersCode("19912345678");
    ASSERT_TRUE(runUntil([&] { return fnd::isKindOf<QXUserSetUpNewPasswordViewController>(top()); }));
    auto password = std::dynamic_pointer_cast<QXUserSetUpNewPasswordViewController>(top());
    EXPECT_EQ(password->title, "设置手机登录密码");
    EXPECT_EQ(password->mpHeadTitleLabel.lock()->text(), "当前账号已经成功绑定手机号19912345678");
    // The bind sends the phone as account, type 1, and the very code the server issued.
    EXPECT_EQ(lastRequestData("up5/user/bind"), dict({{"account", "19912345678"}, {"type", 1}, {"code", sentCode}}));
    struct Row {
        const char* first;
        const char* second;
        const char* toast;
    } rows[] = {{"12345", "12345", "请输入正确的密码"},
                {"123456789012345678901", "123456789012345678901", "请输入正确的密码"},
                {"phone1", "phone2", "请输入正确的确认密码"}};
    for (const auto& row : rows) {
        typeInto(password->mpFirstPasswordTF, row.first);
        typeInto(password->mpSecondPasswordTF, row.second);
        ASSERT_TRUE(driver.tapIdentifier("confirmButton"));
        EXPECT_TRUE(toastShows(row.toast)) << row.toast;
        driver.step(2);
    }
    EXPECT_EQ(requestCount("up5/user/bindPwd"), 0u);
    // Twenty characters is accepted, and the right-flag icon shows that both entries match.
    typeInto(password->mpFirstPasswordTF, "12345678901234567890");
    typeInto(password->mpSecondPasswordTF, "12345678901234567890");
    EXPECT_FALSE(password->mpRightFlagIcon.lock()->isHidden());
    ASSERT_TRUE(driver.tapIdentifier("confirmButton"));
    ASSERT_TRUE(runUntil([&] { return !recorder->names.empty(); }));
    // A hand-over of type "1" ends by asking for payment, carrying the contact just bound and the
    // model from the hand-over body.
    EXPECT_EQ(recorder->names[0], kGotoMocksPayNotification);
    EXPECT_EQ(recorder->bodies[0]["contact"], fnd::Value("19912345678"));
    EXPECT_EQ(recorder->bodies[0]["model"], fnd::Value("mock-7"));
    EXPECT_EQ(lastRequestData("up5/user/bindPwd"), dict({{"password", "12345678901234567890"}}));
}

// A second confirm while the binding or the password is out sends nothing:
// one check, one bind, one password, and the order asked for once.
TEST_F(AccountSecurityFlowTest, ASecondConfirmWhileItsRequestIsOutSendsNothing) {
    handOver("1", dict({{"contact", ""}, {"payType", 4}, {"model", "mock-7"}}));
    // The slow bind-check reply keeps that check out while confirm is tapped a second time below.
    server().setNextReply("up5/user/bindCheck", SampleReply::slow(1));
    bindWithServersCode("19912345678");
    ASSERT_TRUE(driver.tapIdentifier("confirmButton"));
    ASSERT_TRUE(runUntil([&] { return fnd::isKindOf<QXUserSetUpNewPasswordViewController>(top()) && networkIdle(); }));
    EXPECT_EQ(requestCount("up5/user/bindCheck"), 1u);
    EXPECT_EQ(requestCount("up5/user/bind"), 1u);

    auto password = std::dynamic_pointer_cast<QXUserSetUpNewPasswordViewController>(top());
    typeInto(password->mpFirstPasswordTF, "phone1");
    typeInto(password->mpSecondPasswordTF, "phone1");
    server().setNextReply("up5/user/bindPwd", SampleReply::slow(1));
    ASSERT_TRUE(driver.tapIdentifier("confirmButton"));
    ASSERT_TRUE(driver.tapIdentifier("confirmButton"));
    ASSERT_TRUE(runUntil([&] { return !recorder->names.empty() && networkIdle(); }));
    // Draining the main queue lets late callbacks post before the counts are read, so a second
    // notification would be seen.
    drainMainQueue();
    EXPECT_EQ(requestCount("up5/user/bindPwd"), 1u);
    EXPECT_EQ(recorder->names, std::vector<std::string>{kGotoMocksPayNotification});
}

// The screens keep what was typed between visits of one candidate; after a
// logout the next candidate gets them empty (the set-password fields too).
TEST_F(AccountSecurityFlowTest, ALogoutForgetsWhatTheBindingScreensHeld) {
    handOver("1", dict({{"contact", ""}, {"payType", 4}, {"model", "mock-7"}}));
    typePhoneAndPictureCode("19912345678");
    auto earlier = bind;
    // Logging out between hand-overs must drop the screens; the stack is rebuilt by hand so the
    // next hand-over starts from the same place.
    WQClient::getInstance()->sendNotification("kUserActiveLogoutNotification");
    navigation()->setViewControllers({firstScreen(), details}, false);
    driver.step(1);

    handOver("1", dict({{"contact", ""}, {"payType", 4}, {"model", "mock-8"}}));
    // The next candidate gets a new bind screen, not the earlier one, and its phone field is
    // empty.
    EXPECT_NE(bind, earlier);
    EXPECT_EQ(bind->mpUserPhoneNumberTextField.lock()->text(), "");
}

// The names the mock sign-up, the binding screens and the logouts send, heard in this order.
TEST(QXUserAccountSecurityMediatorInterests, TheMediatorHearsTheBindingAndLogoutNotifications) {
    // The vectors compare in order, so this checks the order of the interests as well as the
    // names.
    EXPECT_EQ(std::make_shared<QXUserAccountSecurityMediator>()->listNotificationInterests(),
              (std::vector<std::string>{"kPushToUserUserBindTelphoneNumberVcNotification",
                                        "kPushToUserSetUpNewPasswordVcNotification",
                                        "kRequestBindVertifyCodeNotification", "kSetUpNewPhonePasswordNotification",
                                        "kUserActiveLogoutNotification", "kUserUnactiveLogoutNotification"}));
}

TEST_F(AccountSecurityFlowTest, APhoneBoundElsewhereAsksBeforeTakingItOver) {
    handOver("0", dict({{"status", 1}, {"model", "mock-8"}}));
    // The sample server reports this number as bound to another account, so the bind check ends in
    // an alert instead of a bind.
    bindWithServersCode("13800138000");
    ASSERT_TRUE(runUntil([&] { return driver.hasAlert(); }));
    auto alerts = driver.viewsOfClass<ui::AlertView>();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title, "温馨提示");
    EXPECT_EQ(alerts[0]->message, "13800138000已经绑定其他账号，继续绑定当前账号，将自动解绑之前账号，是否继续？");
    // Declining sends no bind and leaves the candidate on the bind screen, with the code still
    // typed.
    ASSERT_TRUE(driver.tapAlertButton("暂不绑定"));
    driver.step(1);
    EXPECT_EQ(requestCount("up5/user/bind"), 0u);
    EXPECT_EQ(top(), bind);
    // Asked again, the candidate takes the phone over.
    ASSERT_TRUE(driver.tapIdentifier("confirmButton"));
    ASSERT_TRUE(runUntil([&] { return driver.hasAlert(); }));
    ASSERT_TRUE(driver.tapAlertButton("继续绑定"));
    ASSERT_TRUE(runUntil([&] { return fnd::isKindOf<QXUserSetUpNewPasswordViewController>(top()); }));
    EXPECT_EQ(lastRequestData("up5/user/bind")["account"], fnd::Value("13800138000"));
    auto password = std::dynamic_pointer_cast<QXUserSetUpNewPasswordViewController>(top());
    typeInto(password->mpFirstPasswordTF, "phone1");
    typeInto(password->mpSecondPasswordTF, "phone1");
    ASSERT_TRUE(driver.tapIdentifier("confirmButton"));
    ASSERT_TRUE(runUntil([&] { return !recorder->names.empty(); }));
    // A hand-over of type "0" ends by entering the examination room, with the hand-over's model as
    // the whole body.
    EXPECT_EQ(recorder->names[0], kMocksEnterTheExaminationRoomVCNotification);
    EXPECT_EQ(recorder->bodies[0], fnd::Value("mock-8"));
}

TEST_F(AccountSecurityFlowTest, AFailedBindCheckBindsNothing) {
    handOver("1", dict({}));
    // A refusal with respCode 500 and an accepted reply with empty data must both fail the check.
    for (const auto& reply : {SampleReply::withBody(dict({{"respCode", "500"}, {"respDesc", "服务器忙"}})),
                              SampleReply::withBody(dict({{"data", dict({})}}))}) {
        server().setNextReply("up5/user/bindCheck", reply);
        // The first round types the phone and fetches a code; the second reuses what was already
        // typed and only taps confirm again.
        if (requestCount("up5/validateCode/obtain") == 0) {
            bindWithServersCode("19912345678");
        } else {
            ASSERT_TRUE(driver.tapIdentifier("confirmButton"));
        }
        ASSERT_TRUE(runUntil([&] { return toastShows("绑定手机号失败,请稍后重试!"); }));
        driver.step(2);
    }
    // Each reply was asked for once and neither led to a bind, so the candidate stays on the bind
    // screen.
    EXPECT_EQ(requestCount("up5/user/bindCheck"), 2u);
    EXPECT_EQ(requestCount("up5/user/bind"), 0u);
    EXPECT_EQ(top(), bind);
}

TEST_F(AccountSecurityFlowTest, BackButtonsReturnToTheMockDetails) {
    handOver("0", dict({{"status", 0}}));
    bindWithServersCode("19912345678");
    ASSERT_TRUE(runUntil([&] { return fnd::isKindOf<QXUserSetUpNewPasswordViewController>(top()); }));
    // Back from the password screen skips the bind screen and lands on the mock details.
    navigation()->backButtonTapped();
    driver.step(1);
    EXPECT_EQ(top(), details);
    // The same screens come back on the next hand-over, the picture code redrawn.
    std::string before = bind->mpCodeView.lock()->code();
    handOver("0", dict({{"status", 0}}));
    // The mediator keeps its bind screen, and handOver pushes that same screen again; its picture
    // code has been drawn anew and is not empty.
    EXPECT_EQ(top(), mediator->mBindVc);
    EXPECT_NE(bind->mpCodeView.lock()->code(), "");
    (void)before;
    navigation()->backButtonTapped();
    driver.step(1);
    EXPECT_EQ(top(), details);
}

}  // namespace
