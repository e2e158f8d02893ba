// Logging in through the login screen against the sample server: the
// loading box, leaving the screen after a success (popped, or replaced by the
// region chooser when no region is chosen), a refused login that keeps the
// user on the screen, and the social logins through the share service's
// stand-in (success, cancel, failed user information).
#include <gtest/gtest.h>

#include "account/QXUserLoginMediator.h"
#include "account/YVKaoQuViewController.h"
#include "account/YVLoginManager.h"
#include "platform/foundation/Text.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/HeldReplies.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::holdNextReplies;
using qd::test::releaseHeld;
using qd::test::SampleReply;

using qd::test::dict;

// A login reply with a session whose record may lack "provinceCount".
SampleReply sessionReply(fnd::Value provinceCount) {
    fnd::Dictionary data{
        {"sysMsgCount", "0"},
        {"userInfo", dict({{"userId", "10009"}, {"userName", "scripted"}})},
        {"userToken", dict({{"time", "1"}, {"token", "tok"}, {"uid", "10009"}, {"sign", "s"}, {"rm", "r"}})}};
    if (!provinceCount.isNil()) data.set("provinceCount", provinceCount);
    return SampleReply::withBody(dict({{"data", fnd::Value(std::move(data))}}));
}

class QXUserLoginMediatorTest : public qd::test::LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        if (HasFatalFailure()) return;
        screen = pushLoginScreen();
        ASSERT_TRUE(screen);
    }

    void loginWith(const std::string& account, const std::string& password) {
        typeInto(screen->nameTF, account);
        typeInto(screen->passwordTF, password);
        ASSERT_TRUE(driver.tapIdentifier("loginButton"));
    }

    // Whether the login screen has left the stack (after a success).
    bool loginScreenGone() const {
        for (const auto& shown : navigation()->viewControllers()) {
            if (shown == screen) return false;
        }
        return true;
    }

    std::vector<std::string> stackClasses() const {
        std::vector<std::string> names;
        for (const auto& shown : navigation()->viewControllers()) names.push_back(shown->className());
        return names;
    }

    void tapSocial(const char* identifier) {
        defaults().setObject("0", "ISEnableQQWX");
        screen->reloadReloadQQWXLogin();
        ASSERT_TRUE(driver.tapIdentifier(identifier));
    }

    std::shared_ptr<YVLoginViewController> screen;
};

TEST_F(QXUserLoginMediatorTest, ASuccessfulLoginLeavesTheLoginScreen) {
    const std::string first = firstScreen()->className();
    struct Row {
        const char* account;
        std::optional<SampleReply> reply;  // nothing: the server's own account
        std::vector<std::string> stack;
    } rows[] = {
        {"13800138000", std::nullopt, {first}},
        {"newcomer", std::nullopt, {first, "YVKaoQuViewController"}},
        {"scripted", sessionReply(fnd::Value("3")), {first}},
        // A record without "provinceCount" counts as no region chosen.
        {"scripted", sessionReply(fnd::Value()), {first, "YVKaoQuViewController"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.account);
        // Held until the box has been seen: a quick answer could otherwise
        // end the login within the tap itself.
        holdNextReplies(server(), "up5/user/login", {row.reply.value_or(SampleReply::slow(0))});
        // The scripted session is none the server knows: the region chooser's
        // load is answered as for a candidate without regions.
        if (row.reply) server().setNextReply("province/loadProv", SampleReply::withBody(fnd::Dictionary{}));
        const std::size_t sent = requestCount("up5/user/login");
        loginWith(row.account, "123456");
        EXPECT_TRUE(loadingBoxShown());
        ASSERT_TRUE(serverReaches([&] { return requestCount("up5/user/login") == sent + 1; }));
        EXPECT_EQ(releaseHeld(server(), "up5/user/login"), 1);
        ASSERT_TRUE(runUntil([&] { return loginScreenGone(); }));
        EXPECT_EQ(stackClasses(), row.stack);
        EXPECT_FALSE(loadingBoxShown());
        EXPECT_EQ(defaults().objectForKey("name"), fnd::Value(row.account));
        EXPECT_FALSE(driver.hasAlert());
        navigation()->setViewControllers({firstScreen()}, false);
        screen = pushLoginScreen();
        ASSERT_TRUE(screen);
    }
}

TEST_F(QXUserLoginMediatorTest, ARefusedLoginShowsTheServersTextAndKeepsTheFields) {
    loginWith("13800138000", "wrong");
    ASSERT_TRUE(runUntil([&] { return driver.hasAlert(); }));
    driver.step(1);
    auto alerts = driver.viewsOfClass<ui::AlertView>();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message, "用户名或密码错误");
    EXPECT_FALSE(loadingBoxShown());
    ASSERT_TRUE(driver.tapAlertButton("重新输入"));
    driver.step(1);
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);
    EXPECT_EQ(screen->nameTF.lock()->text(), "13800138000");
    EXPECT_EQ(screen->passwordTF.lock()->text(), "wrong");
    EXPECT_TRUE(defaults().objectForKey("UserID").isNil());
}

TEST_F(QXUserLoginMediatorTest, AFailureWithoutSessionShowsItsTextInAToast) {
    server().setNextReply("up5/user/login", SampleReply::withBody(dict({{"respCode", "5"}, {"respDesc", "参数错误"}})));
    loginWith("13800138000", "123456");
    ASSERT_TRUE(runUntil([&] { return driver.viewWithText("参数错误") != nullptr; }, 10));
    EXPECT_EQ(top(), screen);
    EXPECT_FALSE(loadingBoxShown());
    EXPECT_EQ(screen->passwordTF.lock()->text(), "123456");

    // The server is gone: the transport's text, the screen stays.
    server().setNextReply("up5/user/login", serverDown());
    loginWith("13800138000", "123456");
    ASSERT_TRUE(waitFor([&] { return requestCount("up5/user/login") == 2; }));
    ASSERT_TRUE(runUntil([] { return net::NetworkActivityIndicator::shared().activityCount() == 0; }));
    drainMainQueue();
    driver.step(1);
    EXPECT_FALSE(loadingBoxShown());
    EXPECT_EQ(top(), screen);
}

TEST_F(QXUserLoginMediatorTest, ASocialLoginSendsThePlatformUserToTheServer) {
    auto& share = services::ShareService::shared();
    share.scriptAuthorization(services::kResponseSuccess);
    share.scriptUserInfo(services::kResponseSuccess, dict({{"uid", "qq-openid-1"},
                                                           {"screen_name", "小Q"},
                                                           {"gender", "女"},
                                                           {"profile_image_url", "http://127.0.0.1/q.png"}}));
    defaults().setObject("13800138000", "name");
    YVLoginManager::setRememberedPassword("123456");
    tapSocial("qqButton");
    // A new social account has chosen no region yet.
    ASSERT_TRUE(runUntil([&] { return loginScreenGone(); }));
    EXPECT_EQ(stackClasses().back(), "YVKaoQuViewController");

    const fnd::Value expected = dict({{"thirdPartyType", "2"},
                                      {"thirdPartyId", "qq-openid-1"},
                                      {"nickname", "小Q"},
                                      {"sex", "2"},
                                      {"iconName", "http://127.0.0.1/q.png"}});
    EXPECT_EQ(lastRequest("up5/user/tlogin")["data"], expected);
    EXPECT_EQ(defaults().objectForKey("thirdLogintype"), fnd::Value("2"));
    for (const char* key : {"thirdPartyId", "nickname", "sex", "iconName"}) {
        EXPECT_EQ(defaults().objectForKey(key), expected[key]) << key;
    }
    // The social login replaced the remembered password login.
    EXPECT_TRUE(defaults().objectForKey("name").isNil());
    EXPECT_FALSE(YVLoginManager::rememberedPassword());
    EXPECT_FALSE(defaults().objectForKey("UserID").isNil());

    EXPECT_EQ(share.callsNamed("authorize").at(0).arguments["platform"], fnd::Value("qq"));
    EXPECT_EQ(share.callsNamed("requestUserInfo").at(0).arguments["platform"], fnd::Value("qq"));
    const auto& analytics = services::AnalyticsService::shared();
    EXPECT_EQ(analytics.callsNamed("beginLogPageView").back().arguments["page"], fnd::Value("login_QQAuthority"));
    EXPECT_FALSE(analytics.openPages().count("login_QQAuthority"));
}

TEST_F(QXUserLoginMediatorTest, ACancelledOrFailedSocialLoginKeepsTheLoginScreen) {
    struct Row {
        const char* button;
        const char* platform;
        int authorisation;
        int userInfoCode;
        fnd::Value userInfo;
        const char* toast;  // nullptr: nothing shown
    } rows[] = {
        {"qqButton", "qq", services::kResponseCancel, 0, {}, nullptr},
        {"sinaButton", "sina", services::kResponseCancel, 0, {}, nullptr},
        {"sinaButton", "sina", services::kResponseSuccess, services::kResponseCancel, {}, "sina登录失败 错误码:5052"},
        // Information without the platform's user id cannot make an account.
        {"qqButton", "qq", services::kResponseSuccess, services::kResponseSuccess,
         dict({{"screen_name", "x"}, {"profile_image_url", "http://127.0.0.1/x.png"}}), "qq登录失败 错误码:200"},
    };
    auto& share = services::ShareService::shared();
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.platform) + " " + std::to_string(row.authorisation));
        share.reset();
        share.scriptAuthorization(row.authorisation);
        if (row.userInfoCode) share.scriptUserInfo(row.userInfoCode, row.userInfo);
        tapSocial(row.button);
        driver.settle();
        EXPECT_EQ(share.callsNamed("requestUserInfo").size(), row.userInfoCode ? 1u : 0u);
        if (row.toast) {
            EXPECT_TRUE(driver.viewWithText(row.toast));
        }
        driver.step(2);
        EXPECT_FALSE(loadingBoxShown());
        EXPECT_EQ(top(), screen);
        EXPECT_TRUE(defaults().objectForKey("thirdLogintype").isNil());
    }
    EXPECT_EQ(requestCount("up5/user/tlogin"), 0u);
    // Only the login screen's own page is still open: every authorisation page ended.
    EXPECT_EQ(services::AnalyticsService::shared().openPages(),
              (std::map<std::string, int>{{"login_RegisterUser", 1}}));
}

TEST_F(QXUserLoginMediatorTest, TheWeChatLoginRunsWhenItsNotificationIsSent) {
    auto& share = services::ShareService::shared();
    share.scriptAuthorization(services::kResponseCancel);
    WQClient::getInstance()->sendNotification("kForUserWXLoginNotification");
    driver.settle();
    ASSERT_EQ(share.callsNamed("authorize").size(), 1u);
    EXPECT_EQ(share.callsNamed("authorize")[0].arguments["platform"], fnd::Value("wxsession"));
    EXPECT_EQ(services::AnalyticsService::shared().callsNamed("beginLogPageView").back().arguments["page"],
              fnd::Value("login_WXAuthority"));
}

// The names the login screen and the region chooser send, heard in this order.
TEST(QXUserLoginMediatorInterests, TheMediatorHearsTheLoginNotifications) {
    EXPECT_EQ(std::make_shared<QXUserLoginMediator>()->listNotificationInterests(),
              (std::vector<std::string>{"kForNormalLoginNotification", "kForUserQQLoginNotification",
                                        "kForUserWXLoginNotification", "kForUserSinaLoginNotification",
                                        "kForChooseExaminationDistrictNotification"}));
}

TEST(QXUserLoginMediatorParameters, TheGenderIsWrittenAsEachPlatformNamesIt) {
    struct Row {
        const char* platform;
        fnd::Value gender;
        const char* sex;
    } rows[] = {
        {"qq", fnd::Value("女"), "2"},        {"qq", fnd::Value("男"), "1"},       {"qq", fnd::Value(), "1"},
        {"wxsession", fnd::Value("女"), "2"}, {"wxsession", fnd::Value("f"), "1"}, {"sina", fnd::Value("f"), "f"},
        {"sina", fnd::Value(1), "1"},
    };
    for (const auto& row : rows) {
        fnd::Dictionary info{{"uid", "u1"}, {"screen_name", "n"}, {"profile_image_url", "http://p"}};
        if (!row.gender.isNil()) info.set("gender", row.gender);
        fnd::Value parameters = QXUserLoginMediator::thirdPartyParameters(row.platform, fnd::Value(info));
        EXPECT_EQ(parameters["sex"], fnd::Value(row.sex)) << row.platform << " " << row.sex;
        EXPECT_EQ(parameters["thirdPartyType"], fnd::Value("2"));
    }
}

}  // namespace

namespace {

// A label showing a cut text, in the visible windows.
std::shared_ptr<ui::Label> cutLabel(const ui::Driver& driver) {
    for (const auto& label : driver.viewsOfClass<ui::Label>())
        if (fnd::text::hasSuffix(label->text(), "…")) return label;
    return nullptr;
}

// A megabyte of text from the server froze the UI thread while it was
// measured for the alert or toast; both now show a readable part of it.
TEST_F(QXUserLoginMediatorTest, AHugeServerTextShowsCutAndTheScreenStaysUsable) {
    const std::string huge(1 << 20, 'E');
    struct Row {
        const char* what;
        const char* respCode;
        std::size_t readableUnits;
    } rows[] = {{"refusal (alert)", "995", 400}, {"failure (toast)", "5", 160}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        server().setNextReply("up5/user/login",
                              SampleReply::withBody(dict({{"respCode", row.respCode}, {"respDesc", huge}})));
        loginWith("13800138000", "123456");
        ASSERT_TRUE(runUntil([&] { return cutLabel(driver) != nullptr; }, 30));
        auto label = cutLabel(driver);
        ASSERT_TRUE(label);
        EXPECT_LE(fnd::text::utf16Length(label->text()), row.readableUnits);
        EXPECT_LE(label->frame().size.height, 568);
        if (driver.hasAlert()) {
            ASSERT_TRUE(driver.tapAlertButton("重新输入"));
        }
        driver.step(3);
        EXPECT_EQ(top(), screen);
    }
    // Usable: the next login goes through and leaves the screen.
    loginWith("13800138000", "123456");
    ASSERT_TRUE(runUntil([&] { return top() != screen; }, 30));
}

}  // namespace

namespace {

TEST_F(QXUserLoginMediatorTest, ATapWhileTheLoginIsInFlightSendsNothing) {
    holdNextReplies(server(), "up5/user/login", {sessionReply(fnd::Value("3"))});
    loginWith("13800138000", "123456");
    ASSERT_TRUE(loadingBoxShown());
    auto button = driver.viewWithAccessibilityIdentifier("loginButton");
    ASSERT_TRUE(button);
    // The busy box takes the touches: neither the button nor a tap at its place reaches it.
    EXPECT_FALSE(driver.tapIdentifier("loginButton"));
    const ui::Rect bounds = button->bounds();
    driver.tapPoint(button->convertPointToView({bounds.midX(), bounds.midY()}, nullptr));
    ASSERT_TRUE(serverReaches([&] { return requestCount("up5/user/login") == 1; }));
    EXPECT_EQ(releaseHeld(server(), "up5/user/login"), 1);
    ASSERT_TRUE(runUntil([&] { return loginScreenGone(); }, 30));
    EXPECT_EQ(requestCount("up5/user/login"), 1);
}

}  // namespace
