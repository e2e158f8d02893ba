// A password the server sends along in the user record of a login reply is
// stored nowhere: not in the session entries, not in the older "UserInfo".
#include <gtest/gtest.h>

#include "account/QXUserLoginProxy.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::dict;

class QXUserLoginStoredRecordTest : public qd::test::LoginFlowTest {};

TEST_F(QXUserLoginStoredRecordTest, TheUserRecordsPasswordIsStrippedBeforeStoring) {
    server().setNextReply(
        "up5/user/login",
        qd::test::SampleReply::withBody(
            dict({{"data",
                   dict({{"provinceCount", "1"},
                         {"userInfo", dict({{"userId", "10009"}, {"userName", "u"}, {"password", "s3cret!"}})},
                         {"userToken", dict({{"time", "1"}, {"token", "t"}, {"uid", "10009"}, {"sign", "s"}})}})}})));
    auto proxy = WQClient::getInstance()->retrieveProxyAs<QXUserLoginProxy>("QXUserLoginProxy");
    ASSERT_TRUE(proxy);
    bool done = false;
    proxy->loginWithAccount("u", "typed", [&](const std::shared_ptr<QXHttpObject>&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(defaults().objectForKey("UserID"), fnd::Value("10009"));
    for (const char* key : {"UserLoginDataKey", "UserLoginUserInfoKey", "UserInfo"}) {
        EXPECT_EQ(defaults().objectForKey(key).description().find("s3cret!"), std::string::npos) << key;
    }
    EXPECT_TRUE(defaults().objectForKey("UserInfo")["password"].isNil());
}

}  // namespace
