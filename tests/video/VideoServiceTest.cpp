// The video service against the sample server: what each of the thirteen
// requests sends (empty ids left out, pages from 1 on the wire, the toggles'
// add and cancel paths), the reading requests' records, and the answers
// for refusals and transport failures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/ServerAccessTest.h"
#include "video/QXCommentModel.h"
#include "video/QXVideoDetailModel.h"
#include "video/QXVideoMyCommentListModel.h"
#include "video/QXVideo_ViewModel.h"

namespace {

// Calls QXVideo_ViewModel's requests against the sample server, logged in as the demo account, and
// compares each request in the server's log with the expected path and JSON body. answer() runs
// one request with a completion that stores its ServerAnswer and polls until it is set, so each
// call finishes before the next starts. Other tests map the reading replies with detailOf,
// commentsOf and myCommentsOf. They also check that refusals pass through the error-code recorder
// and still complete. A separate plain test reads refusalText and failureText from hand-built
// ServerError values, with no server involved.
class VideoServiceTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        // Stops when the base setup failed fatally, so nothing below runs on a half-built fixture.
        if (HasFatalFailure()) return;
        errorRoad->handBack = true;  // as the error-code handler does
    }

    void logIn() {
        auto login = post("up5/user/login", fnd::Dictionary{{"uName", "13800138000"}, {"password", "123456"}});
        // A failed login ends only this helper, not the calling test; the caller goes on without a
        // session.
        ASSERT_TRUE(login->succeeded);
        // Stores the token, written as JSON text, under UserLoginTokenKey.
        fnd::UserDefaults::standard().setObject(fnd::json::write(login->reply["data"]["userToken"]).value_or(""),
                                                "UserLoginTokenKey");
    }

    // Runs one request and waits for its answer.
    std::optional<ServerAnswer> answer(const std::function<void(QXVideo_ViewModel::Answered)>& request) {
        std::optional<ServerAnswer> got;
        request([&got](const ServerAnswer& answer) { got = answer; });
        // On a timeout the EXPECT records the failure and the empty optional is returned.
        EXPECT_TRUE(waitFor([&] { return got.has_value(); })) << "no answer";
        return got;
    }

    static std::shared_ptr<QXVideo_ViewModel> service() { return QXVideo_ViewModel::sharedViewModel(); }
};

TEST_F(VideoServiceTest, EachRequestSendsItsPathAndParameters) {
    logIn();
    using Completion = QXVideo_ViewModel::Answered;
    struct Case {
        const char* name;
        std::function<void(Completion)> request;
        const char* path;
        const char* data;
    };
    // Page arguments are counted from 0 and sent from 1 (0 → 1, 2 → 3), and empty ids are left out
    // of the body. sc/add sends type "1" without a replyId and type "2" with one. Only the
    // favourite's add carries moduleId and favoriteId.
    const Case cases[] = {
        {"detail", [](Completion c) { service()->requestGetVideoDetailWithVideoId("501", c); }, "sv/detail",
         R"({"videoId":"501"})"},
        {"detail without id", [](Completion c) { service()->requestGetVideoDetailWithVideoId("", c); }, "sv/detail",
         "{}"},
        {"comments", [](Completion c) { service()->requestGetVideoCommentListWithVideoId("501", 0, 20, c); }, "sc/list",
         R"({"itemId":"501","itemType":"1","page":1,"size":20})"},
        {"replies", [](Completion c) { service()->requestGetVideoDetailCommentListWithCommentId("600001", 2, 20, c); },
         "sc/replyList", R"({"commentId":"600001","itemType":"1","page":3,"size":20})"},
        {"my comments", [](Completion c) { service()->requestGetMyCommentListWithPage(0, 20, c); },
         "up5/show/comment/list/user", R"({"page":1,"size":20})"},
        {"comment",
         [](Completion c) { service()->requestToAddCommentVideoWithVideoId("504", 4, fnd::Value("很实用"), "", c); },
         "sc/add", R"({"content":"很实用","itemId":"504","type":"1","star":4,"itemType":"1"})"},
        {"reply",
         [](Completion c) { service()->requestToAddCommentVideoWithVideoId("501", 0, fnd::Value(""), "600001", c); },
         "sc/add", R"({"content":"","itemId":"501","type":"2","replyId":"600001","star":0,"itemType":"1"})"},
        {"edit", [](Completion c) { service()->requestToDeitCommentWithCommentId("600003", "改一下", 3.5f, c); },
         "sc/update", R"({"commentId":"600003","content":"改一下","star":3.5})"},
        {"edit without text", [](Completion c) { service()->requestToDeitCommentWithCommentId("600003", "", 2.5f, c); },
         "sc/update", R"({"commentId":"600003","star":2.5})"},
        {"delete", [](Completion c) { service()->requestToDelCommentWithCommentId("600003", c); }, "sc/del",
         R"({"commentId":"600003"})"},
        {"like comment", [](Completion c) { service()->requestToAddVoteCommentWithCommentId("600001", false, c); },
         "vote/add", R"({"itemId":"600001","itemType":"4"})"},
        {"unlike comment", [](Completion c) { service()->requestToAddVoteCommentWithCommentId("600001", true, c); },
         "vote/cancel", R"({"itemId":"600001","itemType":"4"})"},
        {"like video", [](Completion c) { service()->requestToAddVoteVideoWithVideoId("501", false, c); }, "vote/add",
         R"({"itemId":"501","itemType":"2"})"},
        {"unlike video", [](Completion c) { service()->requestToAddVoteVideoWithVideoId("501", true, c); },
         "vote/cancel", R"({"itemId":"501","itemType":"2"})"},
        {"favourite", [](Completion c) { service()->requestToAddFavVideoWithVideoId("501", false, c); }, "remember/add",
         R"({"itemId":"501","itemType":"3","moduleId":"7","favoriteId":"0"})"},
        {"unfavourite", [](Completion c) { service()->requestToAddFavVideoWithVideoId("501", true, c); },
         "remember/cancel", R"({"itemId":"501","itemType":"3"})"},
        {"follow", [](Completion c) { service()->requestToSubscribeChannelWithChannelId("3001", false, c); },
         "channelSubscribe/add", R"({"channelId":"3001"})"},
        {"unfollow without id", [](Completion c) { service()->requestToSubscribeChannelWithChannelId("", true, c); },
         "channelSubscribe/cancel", "{}"},
        {"report", [](Completion c) { service()->requestToReportWithCommentId("600002", "广告", c); }, "report/add",
         R"({"itemId":"600002","content":"广告","itemType":"2"})"},
        {"play log",
         [](Completion c) {
             // The extra "other" key is not sent: only videoId and playTime reach the body.
             service()->requestToUploadPlayVideoLogWithParameters(
                 fnd::Dictionary{{"videoId", "501"}, {"playTime", "2026-10-15 08:00:00"}, {"other", "x"}}, c);
         },
         "log/uploadVideoLog", R"({"videoId":"501","playTime":"2026-10-15 08:00:00"})"},
    };
    for (const auto& testCase : cases) {
        // Clears the server's request log so only this case's request is counted.
        server().control("DELETE", "requests");
        ASSERT_TRUE(answer(testCase.request)) << testCase.name;
        fnd::Value sent = server().requests();
        ASSERT_EQ(sent.count(), 1u) << testCase.name;
        EXPECT_EQ(sent.at(0)["path"].stringValue(), testCase.path) << testCase.name;
        // Compared as parsed JSON values rather than as text.
        EXPECT_EQ(sent.at(0)["data"], fnd::json::parse(testCase.data)) << testCase.name;
    }
}

TEST_F(VideoServiceTest, ReadingRequestsMapTheirRecords) {
    logIn();
    auto detail = answer([](auto c) { service()->requestGetVideoDetailWithVideoId("501", c); });
    ASSERT_TRUE(detail && *detail);
    auto record = QXVideo_ViewModel::detailOf((*detail)->data());
    ASSERT_TRUE(record && record->video && record->channel);
    EXPECT_EQ(record->video->videoTitle, fnd::Value("言语理解：逻辑填空的五种技巧"));
    // Video 501 on the sample server has four play objects, and its channel has 1203 fans.
    EXPECT_EQ(record->video->playObjectList.size(), 4u);
    EXPECT_EQ(record->channel->fansCount, 1203u);

    // Page argument 2 is sent as page 3.
    auto page = answer([](auto c) { service()->requestGetVideoCommentListWithVideoId("501", 2, 20, c); });
    ASSERT_TRUE(page && *page);
    const auto comments = QXVideo_ViewModel::commentsOf((*page)->data());
    ASSERT_EQ(comments.size(), 5u) << "45 comments: the third page holds 5";
    EXPECT_TRUE(comments.at(0));

    auto mine = answer([](auto c) { service()->requestGetMyCommentListWithPage(0, 20, c); });
    ASSERT_TRUE(mine && *mine);
    auto list = QXVideo_ViewModel::myCommentsOf((*mine)->data());
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->commentList.empty());
}

TEST_F(VideoServiceTest, RefusalsAndFailuresStillComplete) {
    // A success whose data holds no list still completes as a success and maps to no comments.
    qd::test::SampleReply noList;
    noList.body = fnd::Dictionary{{"data", fnd::Dictionary{}}};
    server().setNextReply("sc/list", noList);
    auto empty = answer([](auto c) { service()->requestGetVideoCommentListWithVideoId("501", 0, 20, c); });
    ASSERT_TRUE(empty);
    EXPECT_TRUE(*empty);
    EXPECT_TRUE((*empty)->data().isDictionary());
    EXPECT_EQ(QXVideo_ViewModel::commentsOf((*empty)->data()).size(), 0u);

    // A 958 refusal completes as false, failureText gives its respDesc, the answer has no data and
    // the recorder holds one model, because SetUp set handBack.
    qd::test::SampleReply relogin;
    relogin.body = fnd::Dictionary{{"respCode", "958"}, {"respDesc", "登录已失效"}};
    server().setNextReply("sv/detail", relogin);
    auto refused = answer([](auto c) { service()->requestGetVideoDetailWithVideoId("501", c); });
    ASSERT_TRUE(refused);
    EXPECT_FALSE(*refused);
    EXPECT_EQ(QXVideo_ViewModel::failureText(refused->error()), "登录已失效");
    EXPECT_TRUE(replyOf(*refused)["data"].isNil());
    EXPECT_EQ(errorRoad->models.size(), 1u) << "the error-code road is taken first";

    // The text of a transport failure comes from the transport, so the test checks only that it is
    // not empty.
    server().setNextReply("vote/add", serverDown());
    auto failed = answer([](auto c) { service()->requestToAddVoteVideoWithVideoId("501", false, c); });
    ASSERT_TRUE(failed);
    EXPECT_FALSE(*failed);
    EXPECT_FALSE(QXVideo_ViewModel::failureText(failed->error()).empty());

    // No completion: the request goes and nothing is called.
    server().control("DELETE", "requests");
    // A null completion is accepted: the request is still sent once.
    service()->requestToDelCommentWithCommentId("600003", nullptr);
    EXPECT_TRUE(waitFor([] { return networkIdle(); }));
    EXPECT_EQ(server().requests("sc/del").count(), 1u);
}

// What a refused or failed request tells the user: the reply's "error"
// before its "respDesc", and for a transport failure the error's text.
TEST(VideoServiceTexts, RefusalsReadTheErrorBeforeTheDescription) {
    using Kind = ServerError::Kind;
    // refusalText reads only the reply body: "error" when it holds a non-null value, otherwise
    // respDesc, otherwise empty. failureText gives the same for a refusal and, for a transport
    // failure, the error's own text, as in the timeout case.
    const struct {
        const char* what;
        ServerError error;
        const char* refusal;
        const char* failure;
    } cases[] = {
        {"description",
         {Kind::Refused, fnd::Dictionary{{"respCode", "500"}, {"respDesc", "服务维护中"}}, nullptr},
         "服务维护中",
         "服务维护中"},
        {"error first",
         {Kind::Refused, fnd::Dictionary{{"respCode", "500"}, {"respDesc", "ok"}, {"error", "bad"}}, nullptr},
         "bad",
         "bad"},
        {"null error",
         {Kind::Refused, fnd::Dictionary{{"respDesc", "服务维护中"}, {"error", fnd::Value::null()}}, nullptr},
         "服务维护中",
         "服务维护中"},
        {"nothing said", {Kind::Refused, fnd::Dictionary{{"respCode", "500"}}, nullptr}, "", ""},
        {"transport",
         {Kind::Failed, {}, std::make_shared<net::Error>("QDURLErrorDomain", -1001, "请求超时")},
         "",
         "请求超时"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QXVideo_ViewModel::refusalText(c.error), c.refusal) << c.what;
        EXPECT_EQ(QXVideo_ViewModel::failureText(c.error), c.failure) << c.what;
    }
}

}  // namespace
