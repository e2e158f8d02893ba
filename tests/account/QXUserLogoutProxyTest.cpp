// Logging out against the sample server: the server is told without waiting
// for its answer, the session entries go at once (the account and the
// remembered password stay for the login screen), nothing answers for the
// last user any more (parsed record, cookie jar, stored session cookie), and
// the stack becomes [first screen, login screen] from wherever it was.
#include <gtest/gtest.h>

#include "account/QXUserAccountInfoProxy.h"
#include "account/QXUserLoginProxy.h"
#include "account/YVLoginManager.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/net/HTTPCookieStorage.h"
#include "platform/security/CredentialStore.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::SampleReply;

const char* const kRemovedKeys[] = {"UserLoginDataKey",
                                    "UserLoginTokenKey",
                                    "UserLoginUserInfoKey",
                                    "up5/user/login_acheToken",
                                    "ProvinceCount",
                                    "SysMsgCount",
                                    "UserID",
                                    "UserName",
                                    "Provinces",
                                    "UserInfo"};

using qd::test::dict;

class QXUserLogoutProxyTest : public qd::test::LoginFlowTest {
protected:
    std::shared_ptr<QXUserLoginProxy> loginProxy() {
        return WQClient::getInstance()->retrieveProxyAs<QXUserLoginProxy>("QXUserLoginProxy");
    }
    std::shared_ptr<QXUserAccountInfoProxy> accountInfo() {
        return WQClient::getInstance()->retrieveProxyAs<QXUserAccountInfoProxy>("kQXUserAccountInfoProxy");
    }

    // Logs in through the login proxy and waits for the stored session.
    void passwordLogin(const std::string& account, const std::string& password) {
        bool done = false;
        loginProxy()->loginWithAccount(account, password,
                                       [&done](const std::shared_ptr<QXHttpObject>&) { done = true; });
        ASSERT_TRUE(waitFor([&] { return done; }));
        ASSERT_FALSE(defaults().objectForKey("UserID").isNil());
    }
    void socialLogin() {
        bool done = false;
        loginProxy()->thirdPartyLoginWithParameters(dict({{"thirdPartyType", "2"},
                                                          {"thirdPartyId", "wb-1"},
                                                          {"nickname", "微"},
                                                          {"sex", "m"},
                                                          {"iconName", "i"}}),
                                                    [&done](const std::shared_ptr<QXHttpObject>&) { done = true; });
        ASSERT_TRUE(waitFor([&] { return done; }));
        ASSERT_FALSE(defaults().objectForKey("UserID").isNil());
    }

    // A cookie in the transport's jar and one stored for the session, as the server's replies leave them.
    void collectCookies() {
        SampleReply withCookie = SampleReply::withBody(dict({}));
        withCookie.headers.emplace_back("Set-Cookie", "SERVERID=node-7; Path=/");
        server().setNextReply("user/info", withCookie);
        post("user/info");
        ASSERT_FALSE(net::HTTPCookieStorage::shared().cookies().empty());
        defaults().setObject(fnd::Value(*fnd::archivedDataWithRootObject("JSESSIONID=abc")), "sessionCookies");
    }

    void logout() { WQClient::getInstance()->sendNotification("kUserActiveLogoutNotification"); }

    std::shared_ptr<YVLoginViewController> loginOnTop() const {
        return std::dynamic_pointer_cast<YVLoginViewController>(top());
    }
};

TEST_F(QXUserLogoutProxyTest, LogoutEndsTheSessionAtOnceWithoutWaitingForTheServer) {
    passwordLogin("13800138000", "123456");
    collectCookies();
    defaults().setObject("1", "ISEnableChooseCollectField");
    defaults().setObject("2", "thirdLogintype");
    const fnd::Value token = defaults().objectForKey("UserLoginTokenKey");
    ASSERT_EQ(accountInfo()->userId(), 10001);
    ASSERT_EQ(accountInfo()->telphone(), "13800138000");
    // A logout asked for deep in the stack.
    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.step(1);
    const auto first = firstScreen();
    // The server answers late; nothing waits for it.
    SampleReply late = SampleReply::withBody(dict({}));
    late.delay = 2;
    server().setNextReply("up5/user/logout", late);

    logout();

    for (const char* key : kRemovedKeys) EXPECT_TRUE(defaults().objectForKey(key).isNil()) << key;
    EXPECT_EQ(YVLoginManager::loginRead(), dict({{"loginType", ""}}));
    EXPECT_FALSE(sec::CredentialStore::shared().get("LoginTypePlist.user.password"));
    EXPECT_EQ(defaults().objectForKey("sessionCookies"), fnd::Value(fnd::Data{}));
    EXPECT_TRUE(net::HTTPCookieStorage::shared().cookies().empty());
    // Nothing answers for the last user any more.
    EXPECT_FALSE(loginProxy()->userLoginData());
    EXPECT_EQ(accountInfo()->userId(), 0);
    EXPECT_EQ(accountInfo()->telphone(), "");
    // What the next login screen offers, and what is not the session's, stays.
    EXPECT_EQ(defaults().objectForKey("name"), fnd::Value("13800138000"));
    EXPECT_EQ(YVLoginManager::rememberedPassword(), "123456");
    EXPECT_EQ(defaults().objectForKey("ISEnableChooseCollectField"), fnd::Value("1"));
    EXPECT_EQ(defaults().objectForKey("thirdLogintype"), fnd::Value("2"));
    // The stack changed at once: the first screen and the login screen.
    ASSERT_EQ(navigation()->viewControllers().size(), 2u);
    EXPECT_EQ(firstScreen(), first);
    ASSERT_TRUE(loginOnTop());

    // The request went out with the session's token, before it was removed.
    ASSERT_TRUE(waitFor([&] { return requestCount("up5/user/logout") == 1; }));
    EXPECT_EQ(lastRequest("up5/user/logout")["headers"]["usertoken"], token);
    driver.step(1);
    EXPECT_EQ(loginOnTop()->nameTF.lock()->text(), "13800138000");
    EXPECT_EQ(loginOnTop()->passwordTF.lock()->text(), "123456");

    // The next request carries nothing of the old session.
    post("user/info");
    fnd::Value headers = lastRequest("user/info")["headers"];
    EXPECT_TRUE(headers["usertoken"].isNil() || headers["usertoken"].stringValue().empty())
        << headers["usertoken"].description();
    EXPECT_TRUE(headers["cookie"].isNil()) << headers["cookie"].description();
}

TEST_F(QXUserLogoutProxyTest, ALogoutWithoutSessionStillTellsTheServerAndShowsTheLoginScreen) {
    logout();
    EXPECT_EQ(YVLoginManager::loginRead(), dict({{"loginType", ""}}));
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);
    EXPECT_TRUE(loginOnTop());
    EXPECT_TRUE(waitFor([&] { return requestCount("up5/user/logout") == 1; }));
    // Its answer changes nothing.
    drainMainQueue();
    driver.step(1);
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);
    EXPECT_FALSE(driver.hasAlert());
}

TEST_F(QXUserLogoutProxyTest, AfterASocialLoginTheLoginScreenOffersNothing) {
    passwordLogin("13800138000", "123456");
    socialLogin();
    WQClient::getInstance()->sendNotification("kUserUnactiveLogoutNotification");
    driver.step(1);
    ASSERT_TRUE(loginOnTop());
    EXPECT_EQ(loginOnTop()->nameTF.lock()->text(), "");
    EXPECT_EQ(loginOnTop()->passwordTF.lock()->text(), "");
    EXPECT_TRUE(defaults().objectForKey("UserID").isNil());
}

}  // namespace
