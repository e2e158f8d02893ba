// Replies to requests sent under a login session that has ended since
// (退出登录, or another account's login), against the sample server with the
// real login, logout and error-code handler: they store nothing and show
// nothing, and whatever waited on them hears only that the session ended,
// so that its wait ends without a word. What the end of a session must not
// swallow still comes: a refusal the error-code handling hands back after
// the session ended, the login's own reply, and an answer to a request sent
// while nobody was logged in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/JWHTTPSessionManager.h"
#include "core/JWHTTPSessionManagerError.h"
#include "core/QXSystemConfig.h"
#include "core/ServerRequest.h"
#include "core/OneSendAtATime.h"
#include "core/ServerSession.h"
#include "core/YVAppInfo.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "shell/PagedList.h"
#include "shell/QXUScreen.h"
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

TEST_F(EndedSessionRepliesTest, RepliesToAnEndedSessionEndTheirWaitsAndCarryNothing) {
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
    // With a newer wait: the next session's screen puts its own status up
    // before the dropped replies land, and they leave it up.
    for (const auto& [row, newerWait] :
         {std::pair{rows[0], false}, std::pair{rows[1], false}, std::pair{rows[2], false}, std::pair{rows[2], true}}) {
        SCOPED_TRACE(std::string(row.name) + (newerWait ? ", a newer wait's status up" : ""));
        logIn();
        ASSERT_EQ(userId(), kDemoUserId);
        std::vector<std::size_t> arrived;
        for (const auto& path : paths) arrived.push_back(requestCount(path) + 1);
        holdNextReplies(server(), paths[0], {SampleReply::slow(0), SampleReply::slow(0)});
        holdNextReplies(server(), paths[1], {refusal("1", "请先登录")});
        holdNextReplies(server(), paths[2], {serverDown()});

        // Each sender waits as a screen does: its status up until the answer,
        // which its failure path ends with its own words.
        std::vector<ServerAnswer> answers;
        auto waiting = [&answers] {
            return ServerRequest::answeredEvenIfLost([&answers](const ServerAnswer& answer) {
                answers.push_back(answer);
                if (!answer) ui::StatusHUD::showErrorWithStatus(answer.error().textOr("请求异常！"));
            });
        };
        ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::Clear);
        const std::string cacheKey = JWHTTPSessionManager::cacheTokenKey(paths[0], record);
        auto accepted = std::make_shared<CallOutcome>();
        client()->POST(paths[0], record, succeedInto(accepted), failInto(accepted));
        ServerRequest{paths[0], record}.send(waiting());
        ServerRequest{paths[1], fnd::Dictionary{}, ServerRequest::Road::OldStyle}.send(waiting());
        ServerRequest{paths[2], fnd::Dictionary{}, ServerRequest::Road::OldStyle}.send(waiting());
        ASSERT_TRUE(serverReaches([&] {
            return requestCount(paths[0]) == arrived[0] + 1 && requestCount(paths[1]) == arrived[1] &&
                   requestCount(paths[2]) == arrived[2];
        }));

        end(row.end);
        if (newerWait) ui::StatusHUD::showWithStatus("正在加载...", ui::StatusHUD::MaskType::Clear);
        EXPECT_EQ(releaseHeld(server(), paths[0]), 2);
        for (std::size_t i = 1; i < paths.size(); ++i) EXPECT_EQ(releaseHeld(server(), paths[i]), 1) << paths[i];
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        driver.step(1);

        // The client's own caller hears the session's end, and nothing of the reply.
        EXPECT_FALSE(accepted->succeeded);
        EXPECT_TRUE(accepted->failed && jwerror::isSessionEnded(accepted->error)) << "its wait never ended";
        EXPECT_TRUE(accepted->error && accepted->error->localizedDescription().empty());
        ASSERT_EQ(answers.size(), 3u) << "a waiter was left waiting";
        for (const auto& answer : answers) {
            ASSERT_FALSE(answer);
            EXPECT_TRUE(answer.error().sessionEnded()) << answer.error().summary();
            EXPECT_FALSE(hasReply(answer));
            EXPECT_TRUE(replyOf(answer).isNil());
            EXPECT_EQ(answer.error().textOr("请求异常！"), "");
        }
        // The waits ended without a word: their status is down, no error shows, no alert.
        if (newerWait) {
            EXPECT_EQ(ui::StatusHUD::currentStatus(), "正在加载...") << "a newer wait's status was taken down";
            ui::StatusHUD::dismiss();
        }
        EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None) << ui::StatusHUD::currentStatus();
        EXPECT_FALSE(driver.hasAlert());
        EXPECT_TRUE(defaults().objectForKey(cacheKey).isNil());
        EXPECT_EQ(userId(), row.end == End::Logout ? "" : kOtherUserId);
    }
}

// What waits on a request out as its session ends, as screens wait: each
// row puts its wait up, sends, and once the dropped reply has landed the
// wait is over, nothing is said, and what the wait held back goes again.
TEST_F(EndedSessionRepliesTest, EveryKindOfWaitEndsWithoutAWordWhenItsSessionEnds) {
    struct Wait {
        std::function<void()> send;   // puts the wait up and sends "userInfo/info"
        std::function<bool()> over;   // the wait has ended
        std::function<void()> again;  // what the wait held back goes again (sends "userInfo/info")
    };
    auto screen = top();
    auto table = std::make_shared<ui::TableView>(ui::Rect{0, 0, 320, 400});
    screen->view()->addSubview(table);
    const ServerRequest reading{"userInfo/info", dict({{"userId", kDemoUserId}})};

    PagedList::Settings settings;
    settings.more = PagedList::More::Never;
    settings.footer = false;
    settings.failureText = "加载失败";
    auto list = PagedRows<fnd::Value>::make(
        settings, PagedList::requesting([reading](const PagedList::Ask&) { return reading; }),
        [](const ServerReply& reply, std::vector<fnd::Value>& rows) -> std::optional<std::size_t> {
            rows.push_back(reply.data());
            return 1;
        });
    list->attach(table, screen->view());

    OneSendAtATime sends;
    auto send = [&](OneSendAtATime::PassPtr pass, std::function<void(const ServerAnswer&)> answered) {
        reading.send(OneSendAtATime::landing<const ServerAnswer&>(std::move(pass), std::move(answered)));
    };
    auto busyOverlay = [&] { return !ui::ProgressHUD::allHUDsForView(screen->view()).empty(); };
    auto answeredWithWords = [&](const ServerAnswer& answer) {
        qxu::hideHUDIndeterminate(screen->view());
        if (!answer) qxu::showHUDWithText(screen->view(), {}, answer.error().textOr("加载失败"), 2.0);
    };
    const std::pair<const char*, Wait> waits[] = {
        {"a paged list's page and its pull header",
         {[&] { list->refresh(); },
          [&] { return !list->isLoading() && !list->header()->isRefreshing() && !list->failure(); },
          [&] { list->refresh(); }}},
        {"a busy overlay over the screen",
         {[&] {
              qxu::showHUDIndeterminateWithText(screen->view(), "加载中...");
              reading.send(screen, answeredWithWords);
          },
          [&] { return !busyOverlay(); }, [&] { reading.send(); }}},
        {"a send's one-at-a-time hold",
         {[&] { send(sends.take(), answeredWithWords); }, [&] { return !sends.isOut(); },
          [&] {
              auto pass = sends.take();
              ASSERT_TRUE(pass) << "the control still refuses to send";
              send(pass, nullptr);
          }}},
    };
    for (const auto& [name, wait] : waits) {
        SCOPED_TRACE(name);
        logIn();
        ASSERT_EQ(userId(), kDemoUserId);
        const std::size_t before = requestCount("userInfo/info");
        holdNextReplies(server(), "userInfo/info", {SampleReply::slow(0)});
        wait.send();
        ASSERT_TRUE(serverReaches([&] { return requestCount("userInfo/info") == before + 1; }));
        logOut();
        logIn(kOtherAccount);
        EXPECT_EQ(releaseHeld(server(), "userInfo/info"), 1);
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        driver.step(1);

        EXPECT_TRUE(wait.over()) << "still waiting for a reply that was dropped";
        EXPECT_FALSE(busyOverlay()) << "something was said";
        EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None);
        EXPECT_FALSE(driver.hasAlert());
        wait.again();
        ASSERT_TRUE(serverReaches([&] { return requestCount("userInfo/info") == before + 2; }));
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        qxu::hideHUDIndeterminate(screen->view());
        logOut();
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
