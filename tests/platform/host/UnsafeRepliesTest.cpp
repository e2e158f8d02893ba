// The application run as a candidate runs it, against replies and
// situations that once hurt one: a paper row without a usable time (handed
// in blank a second after it opened), two accounts on one device (the
// second was offered the first one's picks), and a picture whose header
// claims 30000 × 30000 pixels (the process ended). QD_RENDER_SNAPSHOTS=<folder>
// keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/security/Base64.h"
#include "tests/platform/host/AppRun.h"
#include "tests/support/PictureBomb.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleReply;
using qd::test::SampleServer;

const std::string kFirstRealPaper = "2025年国家公务员录用考试《行测》真题（副省级）";

class UnsafeRepliesTest : public qd::test::PlatformTest {
protected:
    static std::string logInAs(const std::string& name) {
        return "expect #loginButton 10\ntap #nameTF\nkey selectall\ntype \"" + name +
               "\"\ntap #passwordTF\nkey selectall\ntype \"123456\"\ntap #loginButton\n";
    }
};

fnd::Value paperRow(const std::string& id, const std::string& title, const fnd::Value& doTime) {
    fnd::Dictionary row{{"questionSubjectId", id},
                        {"questionSubjectTitle", title},
                        {"questionType", "11"},
                        {"score", "0"},
                        {"rank", "0"},
                        {"doUsersCount", "1280"}};
    if (!doTime.isNil()) row.set("doTime", doTime);
    return fnd::Value(std::move(row));
}

// A paper row whose "doTime" is missing or "0" shows "试卷信息有误" and
// opens nothing, so nothing can be handed in; a paper with its time opens
// and its clock runs.
TEST_F(UnsafeRepliesTest, APaperWithoutAUsableTimeIsRefusedAndNeverHandedIn) {
    SampleServer server;
    AppRun app(home(), server);
    app.openOnDesktop(true);  // its exam tile leads to the paper list
    fnd::Array rows{paperRow("31001", "2025年国考《行测》真题（时间缺失）", fnd::Value()),
                    paperRow("31002", "2025年国考《行测》真题（时间为零）", "0"),
                    paperRow("31003", "2025年国考《行测》真题（两小时）", "7200")};
    server.setNextReply("subject/list", SampleReply::withBody(fnd::Dictionary{{"data", fnd::Value(rows)}}));
    std::string steps =
        AppRun::logInSteps() +
        "expect #tileMoNi 10\ntap #tileMoNi\nexpect \"2025年国考《行测》真题（时间缺失）\" 10\n"
        "tap #paperRow.0\nexpect \"试卷信息有误\" 5\n" +
        app.snapshotStep("blank-paper-refused") +
        "expect #paperList 1\nexpect-not \"试卷信息有误\" 10\n"
        "tap #paperRow.1\nexpect \"试卷信息有误\" 5\nexpect #paperList 1\nexpect-not \"试卷信息有误\" 10\n"
        "tap #paperRow.2\nexpect #timedPage1 10\nexpect \"119:58\" 10\nquit\n";
    ASSERT_EQ(app.runScript(steps, 240), 0) << app.logText();

    EXPECT_EQ(server.requests("do/exam").count(), 0u) << "nothing was handed in";
    fnd::Value parts = server.requests("subject/part");
    ASSERT_EQ(parts.count(), 1u) << "only the paper with its time was opened";
    EXPECT_EQ(parts.at(0)["data"]["id"].stringValue(), "31003");
}

// A picks on the newest real paper and leaves; B logs in on the same device
// and opens the same paper: no offer of A's picks, nothing answered (the
// hand-in asks about a blank paper), and nothing of A's goes out under B.
TEST_F(UnsafeRepliesTest, OneAccountsUnfinishedPicksAreNeverOfferedToTheNext) {
    SampleServer server;
    AppRun app(home(), server);
    app.openOnDesktop(true);  // its exam tile leads to the paper list
    ASSERT_EQ(app.runScript(AppRun::logInSteps() + "expect #tileMoNi 10\ntap #tileMoNi\nexpect \"" + kFirstRealPaper +
                                "\" 10\ntap #paperRow.0\nexpect #option1 10\ntap #option1\nquit\n",
                            240),
              0)
        << app.logText();
    {
        // A's pick is on the device, under A's id.
        fnd::Value saved = fnd::unarchiveObjectWithData(app.storedDefault("kaoshiPlist").data());
        ASSERT_EQ(saved.count(), 1u) << app.logText();
        EXPECT_TRUE(saved.at(0).dictionary().contains("31001@10001"));
    }

    app.openOnDesktop(false);
    ASSERT_EQ(app.runScript("expect \"个人中心\" 15\ntap \"个人中心\"\nexpect \"退出登录\" 5\ntap \"退出登录\"\n" +
                                logInAs("newcomer") + "expect #back 15\ntap #back\nexpect \"个人中心\" 10\nquit\n",
                            240),
              0)
        << app.logText();

    app.openOnDesktop(true);
    // This start shows, over the desktop, the welcome advertisement the first one cached.
    ASSERT_EQ(
        app.runScript("expect #welcomeSeconds 15\nexpect-not #welcomeSeconds 10\ntap #tileMoNi\nexpect \"" +
                          kFirstRealPaper + "\" 10\ntap #paperRow.0\nexpect #option1 10\n" +
                          app.snapshotStep("second-account") +
                          "tap #toolbarButton1\nexpect \"答题卡\" 5\ntap #cardHandIn\n"
                          "expect \"QuorexDurel不喜欢交白卷的同学喔！\" 5\ntap \"退出\"\nexpect #paperList 10\nquit\n",
                      240),
        0)
        << app.logText();
    EXPECT_EQ(server.requests("do/exam").count(), 0u);
    EXPECT_EQ(server.requests("question/exam").count(), 2u);
}

// The home feed's first news picture is 291 bytes claiming 30000 × 30000,
// the first banner's claims 20000 × 20000: both stay placeholders, the
// application goes on (a tab change, its own user centre) and ends cleanly.
TEST_F(UnsafeRepliesTest, APictureBombStaysAPlaceholderAndTheApplicationGoesOn) {
    SampleServer server;
    AppRun app(home(), server);  // marks the guide seen, loads the scenario
    auto bomb = [](int side) {
        SampleReply reply;
        fnd::Data bytes = qd::test::jpegClaiming(side, side);
        reply.rawBase64 = sec::base64Encode(bytes);
        reply.contentType = "image/jpeg";
        return reply;
    };
    server.setNextReplies("home/picture/news-1", {bomb(30000), bomb(30000), bomb(30000)});
    server.setNextReplies("home/picture/banner-1", {bomb(20000), bomb(20000), bomb(20000)});
    ASSERT_GT(
        app.start(AppRun::logInSteps() + "expect \"2027年度中央机关公务员招考公告发布，计划招录3.9万人\" 40\nstay\n"),
        0);
    ASSERT_TRUE(app.logShows("picture refused: its header claims 30000 x 30000 pixels", 120)) << app.logText();
    ASSERT_TRUE(app.logShows("picture refused: its header claims 20000 x 20000 pixels", 60)) << app.logText();
    EXPECT_TRUE(app.running()) << app.logText();
    EXPECT_EQ(app.terminate(30), 0) << app.logText();
}

}  // namespace
