// Who the user is, read from the login proxy's session at each call.
#include <gtest/gtest.h>

#include "account/QXUserAccountInfoProxy.h"
#include "account/QXUserLoginProxy.h"
#include "core/WQClient.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::dict;

class QXUserAccountInfoProxyTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Resetting the facade before registering gives each test fresh proxies and no session
        // left over from an earlier test.
        mvc::Facade::resetInstance();
        login = mvc::Proxy::withProxyName<QXUserLoginProxy>("QXUserLoginProxy");
        info = mvc::Proxy::withProxyName<QXUserAccountInfoProxy>("kQXUserAccountInfoProxy");
        WQClient::getInstance()->registerProxy(login);
        WQClient::getInstance()->registerProxy(info);
    }
    void TearDown() override {
        // Resetting again keeps this test's registered proxies and session out of the next test.
        mvc::Facade::resetInstance();
        PlatformTest::TearDown();
    }

    std::shared_ptr<QXUserLoginProxy> login;
    std::shared_ptr<QXUserAccountInfoProxy> info;
};

TEST_F(QXUserAccountInfoProxyTest, WithoutASessionItAnswersNothing) {
    EXPECT_EQ(info->userId(), 0);
    EXPECT_EQ(info->telphone(), "");
    EXPECT_EQ(info->age(), 0);
    EXPECT_FALSE(info->nickName());
    EXPECT_FALSE(info->sex());
    // The raw pointers are compared to show that the current-user accessor hands back the
    // registered info proxy itself.
    EXPECT_EQ(CurrentUserInfo::current().get(), static_cast<CurrentUserInfo*>(info.get()));
}

TEST_F(QXUserAccountInfoProxyTest, ItReadsTheStoredSessionAtEachCall) {
    // The stored strings "42" and "30" come back as numbers; fields that were never saved, such as
    // telphone and birthday, come back empty.
    login->saveUserLoginData(dict(
        {{"userInfo", dict({{"userId", "42"}, {"nickName", "小考"}, {"age", "30"}, {"sex", "2"}, {"email", "a@b.cn"}})},
         {"userToken", dict({{"token", "t"}})}}));
    EXPECT_EQ(info->userId(), 42);
    EXPECT_EQ(info->telphone(), "");
    EXPECT_EQ(info->nickName(), "小考");
    EXPECT_EQ(info->age(), 30);
    EXPECT_EQ(info->sex(), "2");
    EXPECT_EQ(info->email(), "a@b.cn");
    EXPECT_FALSE(info->birthday());

    // A second save replaces the session without registering anything again, and the answers
    // follow it, so each call reads the session anew.
    login->saveUserLoginData(dict({{"userInfo", dict({{"userId", "43"}, {"telphone", "13800138000"}})}}));
    EXPECT_EQ(CurrentUserInfo::current()->userId(), 43);
    EXPECT_EQ(CurrentUserInfo::current()->telphone(), "13800138000");
}

}  // namespace
