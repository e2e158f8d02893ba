// A second tap on a control whose send is still out sends nothing, through
// the executable against the sample server: each case goes to its control,
// the server's answer on the control's path is held just before the tap
// (and then comes 1.5 s late), and the script taps the control, then again
// at its place 50 ms after. The server receives one request, and what the
// screen shows afterwards follows the server's state: one comment more, the
// one question left of the wrong-question book as the whole book. A
// question's 收藏 is free again once its answer has come, while the
// question is read again: a tap then acts on what the answer said, and the
// reading, landing after that tap's answer, changes nothing.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/ReleasingRun.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/HeldReplies.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::holdNextReplies;
using qd::test::lineOf;
using qd::test::releaseHeld;
using qd::test::SampleReply;
using qd::test::SampleServer;
using qd::test::scriptFile;

struct SecondTapCase {
    const char* name;
    // The scripts after the login, in order, and the values they take.
    std::vector<std::string> scripts;
    std::map<std::string, std::string> values;
    // The path of the control's send, answered late.
    const char* path;
    // Whether the candidate chose to pick a folder for favourites.
    bool choosesFolder = false;
};
void PrintTo(const SecondTapCase& c, std::ostream* os) { *os << c.name; }

// The first course of the home feed, then the script.
std::vector<std::string> onTheCourse(const std::string& script) { return {"video/course-from-feed", script}; }
// The first question of a practice run, then the script.
std::vector<std::string> onAQuestion(const std::string& script) { return {"practice/open-leaf-of-the-tree", script}; }
const std::map<std::string, std::string> kPracticeValues{{"prefix", "second-tap"}};
// The profile's editor of a row, the edit, then 保存 twice.
std::vector<std::string> profileEditor(const std::string& edit) {
    return {"profile/field-editor", edit, "profile/save-tapped-twice"};
}

class SecondTapRunTest : public qd::test::PlatformTest, public ::testing::WithParamInterface<SecondTapCase> {};

TEST_P(SecondTapRunTest, SendsOnceAndTheScreenFollowsTheServer) {
    const SecondTapCase& c = GetParam();
    SampleServer server;
    AppRun app(home(), server);
    app.storeDefault("ISEnableChooseCollectField", c.choosesFolder ? "1" : "0");
    const std::filesystem::path ready = home() / "ready";
    std::map<std::string, std::string> values = c.values;
    values["shots"] = app.snapshotFolder().string();
    values["ready"] = ready.string();
    std::string steps = AppRun::logInSteps();
    for (const auto& script : c.scripts) steps += scriptFile(script, values);
    const int readyLine = lineOf(steps, "expect-file \"" + ready.string() + "\" 60");
    // The second tap is the step after the pause.
    const int secondTapLine = lineOf(steps, "wait 0.05") + 1;
    ASSERT_GT(readyLine, 0);
    ASSERT_GT(secondTapLine, readyLine);

    ASSERT_GT(app.start(steps), 0);
    ASSERT_TRUE(app.logShows("script line " + std::to_string(readyLine) + ":", 240)) << app.logText();
    // The answer as the path gives it (what the server keeps changes on
    // arrival), held until the second tap has been handled, then 1.5 s
    // late: however loaded the machine, the second tap comes while the
    // first send is out.
    const std::size_t before = server.requests(c.path).count();
    holdNextReplies(server, c.path, {SampleReply::slow(1.5)});
    std::ofstream(ready).put('\n');
    ASSERT_TRUE(app.logShows("script line " + std::to_string(secondTapLine) + ": tap returned", 240)) << app.logText();
    EXPECT_EQ(releaseHeld(server, c.path), 1) << "the first send";
    ASSERT_EQ(app.waitForExit(240), 0) << app.logText();

    EXPECT_EQ(server.requests(c.path).count(), before + 1) << "two taps, one send";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, SecondTapRunTest,
    ::testing::Values(SecondTapCase{"videoComment", onTheCourse("video/comment-sent-once"), {}, "sc/add"},
                      SecondTapCase{"videoCommentEdited", {"video/edit-sent-once"}, {}, "sc/update"},
                      SecondTapCase{"videoReply", onTheCourse("video/reply-sent-once"), {}, "sc/add"},
                      SecondTapCase{"videoReport", onTheCourse("video/report-sent-once"), {}, "report/add"},
                      SecondTapCase{"newsComment", {"news/comment-sent-once"}, {}, "comment/add"},
                      SecondTapCase{"nickname",
                                    profileEditor("profile/nickname-typed"),
                                    {{"row", "1"}, {"saved", "上岸达人"}},
                                    "user/editInfo"},
                      SecondTapCase{"gender",
                                    profileEditor("profile/gender-picked"),
                                    {{"row", "3"}, {"saved", "女"}},
                                    "user/editInfo"},
                      SecondTapCase{"workExperience",
                                    profileEditor("profile/experience-picked"),
                                    {{"row", "6"}, {"saved", "西部志愿者|2年"}},
                                    "user/editInfo"},
                      SecondTapCase{"passwordChange", {"account/password-changed-once"}, {}, "user/editPass"},
                      SecondTapCase{"favouriteCancelled", onAQuestion("study/favourite-cancelled-once"),
                                    kPracticeValues, "remember/addOrCancelReme"},
                      SecondTapCase{"favouriteFiledInTheChooser", onAQuestion("study/favourite-filed-once"),
                                    kPracticeValues, "remember/addOrCancelReme", true},
                      SecondTapCase{"wrongQuestionRemoved", {"study/wrong-question-removed-once"}, {}, "wrong/remove"}),
    [](const auto& info) { return std::string(info.param.name); });

class FavouriteReadBackRunTest : public qd::test::PlatformTest {};

// The cancel answered at once, the question's reading again held: 收藏
// tapped meanwhile files the question anew, as the cancel's answer left
// it. The held reading, let go after that filing was answered, holds what
// the server had before the filing and is dropped: taken, it would put the
// star out over a question filed, and the next 收藏 would file it twice.
// The reading after the filing fails: the filing's answer lit the star,
// and the next 收藏 cancels the favourite it named.
TEST_F(FavouriteReadBackRunTest, ATapWhileTheQuestionIsReadAgainActsOnTheAnswerAndTheLateReadingChangesNothing) {
    SampleServer server;
    AppRun app(home(), server);
    app.storeDefault("ISEnableChooseCollectField", "0");
    // The question read again after the favourite, then after the cancel
    // (held until the script's late-reading step), then after the filing
    // anew (the server down a moment).
    server.setNextReply("question/getOne", SampleReply::slow(0));
    holdNextReplies(server, "question/getOne", {SampleReply::slow(0)});
    server.setNextReply("question/getOne", SampleReply::htmlPage(503, "<html>down</html>"));
    const std::map<std::string, std::string> values{{"shots", app.snapshotFolder().string()}, {"prefix", "read-back"}};
    std::string steps = AppRun::logInSteps();
    for (const auto& script : onAQuestion("study/favourite-tapped-while-read-again"))
        steps += scriptFile(script, values);
    ASSERT_EQ(qd::test::runReleasing(app, server, steps, "question/getOne", {"expect-idle 20"}), 0) << app.logText();

    // A cancel names the favourite record ("id"); an add does not.
    const fnd::Value favourites = server.requests("remember/addOrCancelReme");
    std::vector<bool> cancels;
    for (const auto& request : favourites.array()) cancels.push_back(request["data"].dictionary().contains("id"));
    EXPECT_EQ(cancels, (std::vector<bool>{false, true, false, true})) << "filed, cancelled once, filed anew, cancelled";
    EXPECT_EQ(app.logText().find("收藏不存在"), std::string::npos) << "no cancel refused";
    const std::string questionId = favourites.array().back()["data"]["questionId"].stringValue();
    EXPECT_TRUE(server.state()["handlers"]["studyrecords"]["users"]["10001"]["favourites"][questionId].isNil())
        << "the last cancel took the favourite away";
}

}  // namespace
