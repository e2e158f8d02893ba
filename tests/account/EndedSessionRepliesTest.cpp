// Replies to requests sent under a login session that has ended since
// (退出登录, or another account's login), against the sample server with the
// real login, logout and error-code handler: they reach nobody and store
// nothing. What the end of a session must not swallow still comes: a refusal
// the error-code handling hands back after the session ended, the login's
// own reply, and an answer to a request sent while nobody was logged in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/JWHTTPSessionManager.h"
#include "core/QXSystemConfig.h"
#include "core/ServerRequest.h"
#include "core/ServerSession.h"
#include "core/YVAppInfo.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/HeldReplies.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::CallOutcome;
using qd::test::dict;
using qd::test::holdNextReplies;
using qd::test::releaseHeld;
using qd::test::SampleReply;

constexpr const char* kDemoUserId = "10001";
constexpr const char* kOtherAccount = "newcomer";
constexpr const char* kOtherUserId = "10002";

SampleReply refusal(const char* code, const char* text) {
    return SampleReply::withBody(dict({{"respCode", code}, {"respDesc", text}}));
}

// Ends the session (退出登录) while a refusal is with the error-code
// handling, before the handler hands it back.
class SessionEndingHandler : public mvc::Mediator {
public:
    std::vector<std::string> listNotificationInterests() override { return {"kForRequestErrorCodeHandleNotification"}; }
    void handleNotification(const mvc::Notification&) override {
        WQClient::getInstance()->sendNotification("kUserActiveLogoutNotification");
    }
};

class EndedSessionRepliesTest : public qd::test::LoginFlowTest {
protected:
    enum class End { Logout, LogoutThenAnotherLogin, AnotherLoginOverTheSession };

    void end(End how) {
        if (how != End::AnotherLoginOverTheSession) logOut();
        if (how == End::Logout) return;
        logIn(kOtherAccount);
        EXPECT_EQ(userId(), kOtherUserId);
    }

    static std::string userId() { return YVAppInfo::appInfo()->userId().stringValue(); }
};

TEST_F(EndedSessionRepliesTest, RepliesToAnEndedSessionReachNobodyAndStoreNothing) {
    struct Row {
        const char* name;
        End end;
    } rows[] = {
        {"退出登录", End::Logout},
        {"退出登录, then another account logs in", End::LogoutThenAnotherLogin},
        {"another account logs in over the session", End::AnotherLoginOverTheSession},
    };
    const fnd::Value record = dict({{"userId", kDemoUserId}});
    // An accepted reply (个人中心's record), a session refusal ("请先登录" as the
    // server answers it, to 我的考区's regions) and a server that is down.
    const std::vector<std::string> paths{"userInfo/info", "province/loadProv", "favorite/listFavo"};
    int answers = 0;
    auto counted = [&answers] {
        return ServerRequest::answeredEvenIfLost([&answers](const ServerAnswer&) { ++answers; });
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        logIn();
        ASSERT_EQ(userId(), kDemoUserId);
        std::vector<std::size_t> arrived;
        for (const auto& path : paths) arrived.push_back(requestCount(path) + 1);
        holdNextReplies(server(), paths[0], {SampleReply::slow(0)});
        holdNextReplies(server(), paths[1], {refusal("1", "请先登录")});
        holdNextReplies(server(), paths[2], {serverDown()});

        const std::string cacheKey = JWHTTPSessionManager::cacheTokenKey(paths[0], record);
        auto accepted = std::make_shared<CallOutcome>();
        client()->POST(paths[0], record, succeedInto(accepted), failInto(accepted));
        ServerRequest{paths[1], fnd::Dictionary{}, ServerRequest::Road::OldStyle}.send(counted());
        ServerRequest{paths[2], fnd::Dictionary{}, ServerRequest::Road::OldStyle}.send(counted());
        ASSERT_TRUE(serverReaches([&] {
            for (std::size_t i = 0; i < paths.size(); ++i) {
                if (requestCount(paths[i]) != arrived[i]) return false;
            }
            return true;
        }));

        end(row.end);
        for (const auto& path : paths) EXPECT_EQ(releaseHeld(server(), path), 1) << path;
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        driver.step(1);

        EXPECT_FALSE(accepted->done());
        EXPECT_EQ(answers, 0);
        EXPECT_TRUE(defaults().objectForKey(cacheKey).isNil());
        EXPECT_FALSE(driver.hasAlert());
        EXPECT_EQ(userId(), row.end == End::Logout ? "" : kOtherUserId);
    }
}

TEST_F(EndedSessionRepliesTest, ARefusalHandedBackAfterTheSessionEndedStillReachesItsCaller) {
    WQClient::getInstance()->registerMediator(
        mvc::Mediator::withMediatorName<SessionEndingHandler>("SessionEndingHandler"));
    auto refused = std::make_shared<fnd::Value>();
    struct Row {
        const char* name;
        std::function<void()> send;
    } rows[] = {
        {"the client's success block",
         [&] {
             client()->POST(
                 "user/info", {}, [refused](const net::DataTaskPtr&, const fnd::Value& reply) { *refused = reply; },
                 nullptr);
         }},
        {"a callback that waits for its answer whatever happens",
         [&] {
             ServerRequest{"user/info"}.send(ServerRequest::answeredEvenIfLost([refused](const ServerAnswer& answer) {
                 *refused = answer ? fnd::Value("accepted") : answer.error().reply;
             }));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        logIn();
        ASSERT_EQ(userId(), kDemoUserId);
        *refused = fnd::Value();
        server().setNextReply("user/info", refusal("958", "账号已在其他设备登录"));
        row.send();
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        // The session had ended before the refusal was handed back.
        EXPECT_EQ(userId(), "");
        EXPECT_EQ((*refused)["respCode"].stringValue(), "958") << "the refusal never came back";
    }
}

TEST_F(EndedSessionRepliesTest, ACheckSentWhileLoggedOutIsAnsweredAfterTheLoginThatFollows) {
    ASSERT_TRUE(ServerSession::now().isNone());
    holdNextReplies(server(), "version/checkPlatformStatus", {SampleReply::slow(0)});
    QXSystemConfig::sharedQXSystemConfig()->checkPlatformStatus();
    ASSERT_TRUE(serverReaches([&] { return requestCount("version/checkPlatformStatus") == 1; }));
    // The login goes out while nobody is logged in, too, and its own reply is taken.
    logIn();
    ASSERT_EQ(userId(), kDemoUserId);
    ASSERT_EQ(YVAppInfo::appInfo()->status().stringValue(), "");

    EXPECT_EQ(releaseHeld(server(), "version/checkPlatformStatus"), 1);
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_EQ(YVAppInfo::appInfo()->status().stringValue(), "0") << "the check's answer was not taken";
}

}  // namespace
