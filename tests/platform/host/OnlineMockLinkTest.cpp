// A candidate follows the home screen's banner of the running online mock:
// the loading box while the mock is fetched by its id, then the mock's
// details; followed again while the server refuses, the banner gives the
// toast "请求详情数据失败" and leaves the candidate on the home screen.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleReply;
using qd::test::SampleServer;

class OnlineMockLinkTest : public qd::test::PlatformTest {};

TEST_F(OnlineMockLinkTest, AHomeBannerOpensTheMockByItsIdOrSaysTheDetailsCouldNotBeHad) {
    SampleServer server;
    AppRun app(home(), server);
    // The first fetch answers late enough to see its loading box; the second is refused.
    SampleReply refused =
        SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "2004"}, {"respDesc", "该模考不存在或已下线"}}));
    server.setNextReplies("onlineExam/info", {SampleReply::slow(2.0), refused});
    const std::string banner = "省考模考大赛火热报名中";
    // The banners turn by themselves and a snapshot can outlast a turn: the
    // mock's banner is looked for again right before it is tapped.
    const std::string onBanner = "expect \"" + banner + "\" 40\n";
    std::string steps =
        AppRun::logInSteps() + onBanner + app.snapshotStep("mock-link-home") + onBanner +
        "tap #homeBanner\nexpect \"正在加载...\" 5\n" + app.snapshotStep("mock-link-loading") +
        "expect \"2027省考联考行测冲刺模考\" 10\nexpect-not \"正在加载...\" 5\n"
        // The details are the server's record of the mock, each in its row.
        "expect \"出卷人：周文博\" 1\nexpect \"已有3357人购买\" 1\nexpect-idle 15\n" +
        app.snapshotStep("mock-link-details") + "key escape\n" + onBanner +
        "tap #homeBanner\nexpect \"请求详情数据失败\" 10\n" + app.snapshotStep("mock-link-refused") +
        "expect-not \"请求详情数据失败\" 5\nexpect #homeBanner 1\nexpect-not \"出卷人：周文博\" 0\nquit\n";
    ASSERT_EQ(app.runScript(steps, 240), 0) << app.logText();

    fnd::Value asked = server.requests("onlineExam/info");
    ASSERT_EQ(asked.count(), 2u);
    EXPECT_EQ(asked.at(0)["data"]["subjectInfoId"], fnd::Value(41017));
    EXPECT_EQ(asked.at(1)["data"]["subjectInfoId"], fnd::Value(41017));
}

}  // namespace
