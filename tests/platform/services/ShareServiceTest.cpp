#include "platform/services/ShareService.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/foundation/Log.h"
#include "tests/support/TestEnvironment.h"

namespace {

using services::ServiceResponse;
using services::ShareService;

// Filled by the log sink that SetUp installs and cleared before each case; being at namespace
// scope, the sink lambda reaches it without a capture.
std::vector<std::string> logLines;

class ShareServiceTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The service is one process-wide object, so scripts, recorded calls and settings left by
        // an earlier case must be cleared before this one starts.
        service().reset();
        logLines.clear();
        fnd::setLogSink([](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        // Detaches the capturing sink so that log output after this case no longer lands in
        // logLines.
        fnd::setLogSink(nullptr);
        service().reset();
        PlatformTest::TearDown();
    }
    static ShareService& service() { return ShareService::shared(); }

    // Collects the answers the service gives.
    std::vector<ServiceResponse> answers;
    // Each completion appends to answers, so their order is the order the service delivered them;
    // the lambda holds this, so it must not run after the fixture is gone.
    ShareService::Completion collect() {
        return [this](const ServiceResponse& response) { answers.push_back(response); };
    }
};

class Screen : public fnd::Object {};

TEST_F(ShareServiceTest, PostsAnswerLaterOnTheMainQueueWithTheScriptedCodesInOrder) {
    // Two codes are queued for three posts. The first post takes 200, the second 5052, and the
    // third finds the queue empty and gets the default success.
    service().scriptPost(services::kResponseSuccess);
    service().scriptPost(services::kResponseCancel);
    auto screen = std::make_shared<Screen>();
    for (int i = 0; i < 3; ++i) service().postSNS("qq", "text", nullptr, screen, collect());
    // Nothing is delivered during the call itself; advance(0) runs the queued main-queue work, and
    // only then do all three answers arrive.
    EXPECT_TRUE(answers.empty()) << "the service answers after the call returns";
    advance(0);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].responseCode, 200);
    EXPECT_EQ(answers[1].responseCode, 5052);
    EXPECT_FALSE(answers[1].succeeded());
    EXPECT_EQ(answers[2].responseCode, 200) << "unscripted posts succeed";
    EXPECT_EQ(answers[2].platformName, "qq");
    auto posts = service().callsNamed("postSNS");
    ASSERT_EQ(posts.size(), 3u);
    // The presenter argument is recorded as the very object pointer that was passed in.
    EXPECT_EQ(posts[0].arguments["presenter"].object(), screen);
}

TEST_F(ShareServiceTest, APostRecordsTheLinkDataOfItsPlatformAtThatMoment) {
    service().setLinkData("qq", {"http://a", "A"});
    service().setLinkData("wxsession", {"http://b", "B"});
    // Link data is captured when postSNS is called, so changing qq to C afterwards must leave the
    // recorded A values untouched.
    service().postSNS("qq", "hello", nullptr, nullptr, nullptr);
    service().setLinkData("qq", {"http://c", "C"});
    advance(0);  // an answer without a completion is dropped quietly
    auto post = service().callsNamed("postSNS").at(0).arguments;
    EXPECT_EQ(post["content"].stringValue(), "hello");
    EXPECT_EQ(post["linkURL"].stringValue(), "http://a");
    EXPECT_EQ(post["linkTitle"].stringValue(), "A");
    EXPECT_EQ(service().linkData("qq"), (ShareService::LinkData{"http://c", "C"}));
    EXPECT_EQ(service().linkData("wxsession"), (ShareService::LinkData{"http://b", "B"}));
    // A platform that was never given link data reads back as a default-constructed LinkData.
    EXPECT_EQ(service().linkData("sina"), ShareService::LinkData{});
}

TEST_F(ShareServiceTest, SocialLoginAnswersAuthorisationThenUserInformation) {
    // Authorisation and user info keep separate queues. The first authorize gets 5052 and the
    // unscripted second gets 200; the user-info calls take 200 with the dictionary, then 500, then
    // the development user.
    service().scriptAuthorization(services::kResponseCancel);
    service().scriptUserInfo(200, fnd::Dictionary{{"uid", "u1"}, {"screen_name", "n"}, {"gender", "女"}});
    service().scriptUserInfo(500);
    service().authorize("sina", nullptr, collect());
    service().authorize("sina", nullptr, collect());
    for (int i = 0; i < 3; ++i) service().requestUserInfo("qq", collect());
    advance(0);
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0].responseCode, 5052);
    EXPECT_EQ(answers[1].responseCode, 200);
    EXPECT_EQ(answers[2].data["uid"].stringValue(), "u1");
    EXPECT_EQ(answers[3].responseCode, 500);
    EXPECT_TRUE(answers[3].data.isNil()) << "a failed request carries no user";
    // Unscripted: the development user, with every key a login needs.
    for (const char* key : {"uid", "screen_name", "gender", "profile_image_url"})
        EXPECT_FALSE(answers[4].data[key].stringValue().empty()) << key;
    EXPECT_EQ(answers[4].platformName, "qq");
}

TEST_F(ShareServiceTest, TheAnswererDecidesUnscriptedAnswersOnce) {
    std::optional<std::function<void(int)>> pendingAnswer;
    std::vector<std::string> asked;
    // The answerer gets the operation, the platform and a callback. It is consulted only for calls
    // that have no scripted code, and that answer waits until the callback is invoked.
    service().setAnswerer([&](const std::string& operation, const std::string& platform, std::function<void(int)> a) {
        asked.push_back(operation + " " + platform);
        pendingAnswer = std::move(a);
    });
    service().scriptPost(5052);
    service().postSNS("sina", "x", nullptr, nullptr, collect());  // scripted: the answerer is not asked
    service().requestUserInfo("wxsession", collect());
    EXPECT_EQ(asked, std::vector<std::string>{"userInfo wxsession"});
    advance(0);
    // Only the scripted post has answered; the user-info request is still waiting on the stored
    // callback.
    ASSERT_EQ(answers.size(), 1u);
    (*pendingAnswer)(200);
    (*pendingAnswer)(5052);  // a second tap changes nothing
    advance(0);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].responseCode, 200);
    // An answerer's 200 for user info yields a development user whose uid names the platform that
    // was asked for.
    EXPECT_EQ(answers[1].data["uid"].stringValue(), "dev-wxsession-0001");
}

TEST_F(ShareServiceTest, SetUpIsKeptButItsKeysNeverReachTheLog) {
    service().setAppKey("0123456789abcdef01234567");
    service().hideNotInstallPlatforms({"qq", "qzone"});
    service().setQQ("1000000001", "QQKEYqqkey123456", "http://share");
    service().setWeChat("wx0123456789abcdef", "fedcba9876543210fedcba9876543210", "http://share");
    service().openSinaSSO("http://sina/callback");
    const auto& config = service().configuration();
    EXPECT_EQ(config.appKey, "0123456789abcdef01234567");
    EXPECT_EQ(config.hiddenPlatforms, (std::vector<std::string>{"qq", "qzone"}));
    EXPECT_EQ(config.qq.appKey, "QQKEYqqkey123456");
    EXPECT_EQ(config.weChat.appKey, "fedcba9876543210fedcba9876543210");
    EXPECT_EQ(config.sinaRedirectURL, "http://sina/callback");
    // Each of the five setup calls logs exactly one line. The WeChat check searches for a prefix
    // of the key, so even a shortened key in the log fails the case.
    ASSERT_EQ(logLines.size(), 5u) << "one log line per call";
    for (const auto& line : logLines)
        for (const char* secret : {"0123456789abcdef01234567", "QQKEYqqkey123456", "fedcba9876543210fedcba"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(ShareServiceTest, OpenURLHandOffIsRecordedAndAnsweredAsScripted) {
    // With no scripted answer handleOpenURL returns false, yet every URL is recorded; reset clears
    // both the recorded calls and the scripted answer.
    EXPECT_FALSE(service().handleOpenURL("qq://back"));
    service().handleOpenURLAnswer = true;
    EXPECT_TRUE(service().handleOpenURL("sina://back"));
    EXPECT_EQ(service().openedURLs, (std::vector<std::string>{"qq://back", "sina://back"}));
    service().reset();
    EXPECT_TRUE(service().calls().empty());
    EXPECT_FALSE(service().handleOpenURLAnswer);
}

}  // namespace
