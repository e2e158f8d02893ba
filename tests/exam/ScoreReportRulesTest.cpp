// The rules of the score reports without their screens: the figures' texts,
// the share texts and result texts per platform, and when leaving asks for
// a rating.
#include <gtest/gtest.h>

#include "exam/reports/YVRatingPrompt.h"
#include "exam/reports/YVScoreReportShare.h"
#include "exam/reports/YVScoreReportTexts.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Report = YVScoreReportShare::Report;

// 125 s is 2.08 min, which shows as "2.1". 120 s is exactly 2 and shows "2". 59 s is 0.98 min and
// shows "1.0": a fractional input keeps its tenth even when it rounds to a whole number. 3600 s
// shows "60".
TEST(ScoreReportTextsTest, MinutesKeepATenthOnlyForPartMinutes) {
    const std::pair<double, const char*> cases[] = {{125, "2.1"}, {120, "2"}, {0, "0"}, {59, "1.0"}, {3600, "60"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(YVScoreReportTexts::minutesUsed(seconds), text) << seconds;
}

// The speed is seconds divided by questions done. 125/50 gives "2.5", 120/40 gives "3", 100/3
// (33.33) gives "33.3", and 61/20 (3.05) still shows "3". Whenever done is 0 the result is "0",
// with no division.
TEST(ScoreReportTextsTest, SpeedFollowsTheTenthsRuleAndIsZeroWithNothingDone) {
    struct Case {
        double seconds;
        long long done;
        const char* text;
    };
    const Case cases[] = {{125, 50, "2.5"}, {120, 40, "3"},   {120, 0, "0"},
                          {0, 0, "0"},      {100, 3, "33.3"}, {61, 20, "3"}};
    for (const auto& c : cases) {
        EXPECT_EQ(YVScoreReportTexts::secondsPerQuestion(c.seconds, c.done), c.text) << c.seconds << "/" << c.done;
    }
}

// linkFor appends "do/" and the id to the base URL. Types 1 to 5 map to qq, wxsession, sina, qzone
// and wxtimeline. Types 1 and 2 use the "你也" wording and 3 to 5 the "大家" wording. sina alone is
// sent without link data. Types 0 and 6 yield no post.
TEST(ScoreReportShareTest, EachPlatformGetsItsReportsTextAndLink) {
    const std::string link = YVScoreReportShare::linkFor("https://www.quorexdurel.example/", "50007");
    EXPECT_EQ(link, "https://www.quorexdurel.example/do/50007");
    struct Case {
        Report report;
        long type;
        const char* platform;
        const char* text;
        bool linkData;
    };
    const Case cases[] = {
        {Report::Paper, 1, "qq", "我刚在QuorexDurel做了模拟考试“真题”，你也去看看吧！", true},
        {Report::Paper, 2, "wxsession", "我刚在QuorexDurel做了模拟考试“真题”，你也去看看吧！", true},
        {Report::Paper, 3, "sina", "我刚在QuorexDurel做了模拟考试“真题”，大家快去看看吧！", false},
        {Report::Paper, 4, "qzone", "我刚在QuorexDurel做了模拟考试“真题”，大家快去看看吧！", true},
        {Report::Paper, 5, "wxtimeline", "我刚在QuorexDurel做了模拟考试“真题”，大家快去看看吧！", true},
        {Report::Test, 1, "qq", "我刚在QuorexDurel做了“真题”测试题，你也去看看吧！", true},
        {Report::Test, 2, "wxsession", "我刚在QuorexDurel做了“真题”测试题，你也去看看吧！", true},
        {Report::Test, 3, "sina", "我刚在QuorexDurel做了“真题”测试题，大家快去看看吧！", false},
        {Report::Test, 4, "qzone", "我刚在QuorexDurel做了“真题”测试题，大家快去看看吧！", true},
        {Report::Test, 5, "wxtimeline", "我刚在QuorexDurel做了“真题”测试题，大家快去看看吧！", true},
    };
    for (const auto& c : cases) {
        auto post = YVScoreReportShare::postFor(c.report, c.type, "真题", link);
        ASSERT_TRUE(post) << c.type;
        EXPECT_EQ(post->platform, c.platform);
        EXPECT_EQ(post->text, std::string(c.text) + link) << "the link ends every text";
        EXPECT_EQ(post->withLinkData, c.linkData) << c.platform;
    }
    EXPECT_FALSE(YVScoreReportShare::postFor(Report::Paper, 0, "真题", link));
    EXPECT_FALSE(YVScoreReportShare::postFor(Report::Test, 6, "真题", link));
}

// 200 and the cancel code 5052 both count as success, with different texts. Any other code,
// including 0 and -1, reads "分享失败！" and is not a success.
TEST(ScoreReportShareTest, TheServicesAnswerAsTheReportShowsIt) {
    struct Case {
        long code;
        const char* text;
        bool success;
    };
    const Case cases[] = {{200, "分享成功！", true},
                          {5052, "分享取消！", true},
                          {5050, "分享失败！", false},
                          {0, "分享失败！", false},
                          {-1, "分享失败！", false}};
    for (const auto& c : cases) {
        auto result = YVScoreReportShare::resultFor(c.code);
        EXPECT_EQ(result.text, c.text) << c.code;
        EXPECT_EQ(result.success, c.success) << c.code;
    }
}

class RatingPromptTest : public qd::test::PlatformTest {
protected:
    // The tests store the user under "UserID" and the rated user under "value" in these standard
    // defaults.
    fnd::UserDefaults& defaults() { return fnd::UserDefaults::standard(); }
};

// The prompt asks once right reaches the threshold (70 against 71 does not, 71 does), unless
// "value" already holds the current user. The numeric id 123 matches the stored "123", so the two
// are compared as text. Each case rewrites both keys, so no earlier case carries over.
TEST_F(RatingPromptTest, AsksFromTheThresholdUntilThisUserRated) {
    struct Case {
        const char* name;
        long long right;
        long long threshold;
        fnd::Value userId;
        fnd::Value rated;
        bool asks;
    };
    const Case cases[] = {
        {"paper below", 70, 71, fnd::Value("123"), fnd::Value(), false},
        {"paper at", 71, 71, fnd::Value("123"), fnd::Value(), true},
        {"test below", 8, 9, fnd::Value("123"), fnd::Value(), false},
        {"test at", 9, 9, fnd::Value("123"), fnd::Value(), true},
        {"this user rated", 100, 71, fnd::Value("123"), fnd::Value("123"), false},
        {"rated as a number", 100, 71, fnd::Value(123LL), fnd::Value("123"), false},
        {"another user rated", 100, 71, fnd::Value("456"), fnd::Value("123"), true},
    };
    for (const auto& c : cases) {
        defaults().setObject(c.userId, "UserID");
        defaults().setObject(c.rated, "value");
        EXPECT_EQ(YVRatingPrompt::shouldAsk(c.right, c.threshold), c.asks) << c.name;
    }
}

// rate() opens exactly one URL, the review URL, and records "123" under "value". After that, even
// a score at the threshold no longer asks this user.
TEST_F(RatingPromptTest, FiveStarsOpensTheReviewPageAndRemembersTheUser) {
    defaults().setObject(fnd::Value("123"), "UserID");
    auto app = ui::Application::sharedApplication();
    const std::size_t opened = app->openedURLs().size();
    YVRatingPrompt::rate();
    ASSERT_EQ(app->openedURLs().size(), opened + 1);
    EXPECT_EQ(app->openedURLs().back(), YVRatingPrompt::reviewUrl());
    EXPECT_FALSE(YVRatingPrompt::reviewUrl().empty());
    EXPECT_EQ(defaults().objectForKey("value").stringValue(), "123");
    EXPECT_FALSE(YVRatingPrompt::shouldAsk(71, 71));
}

}  // namespace
