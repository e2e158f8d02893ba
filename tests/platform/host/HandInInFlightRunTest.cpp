// Hand-ins on their way, through the executable against the sample server,
// the server's answer held while the script taps.
//
// The exam hall from "确定" until the answer says that it is handing in and
// takes no touch: a tap where a finger would pick reaches nothing, also
// under a passing notice that lets touches through (the network gone), and
// a failed hand-in gives the hall back on the question it was on. A hand-in
// the server kept after the application gave up waiting (its time-out)
// makes the next hand-in of the sitting meet "2010": handed in, said so,
// and on to the waiting screen.
//
// The timed test takes no option tap under "交卷中..." and does not leave by
// its back button then, says of a failed hand-in that it failed and that
// the answers are kept (and they are), and a sitting whose
// hand-in the server kept before a kill is handed in when it comes again:
// its saved progress goes and the test is left.
//
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include <signal.h>

#include <map>
#include <string>

#include "platform/foundation/Format.h"
#include "platform/foundation/KeyedArchiver.h"
#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/MockHallEntry.h"
#include "tests/platform/host/ReleasingRun.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/HeldReplies.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::holdNextReplies;
using qd::test::lineOf;
using qd::test::runReleasing;
using qd::test::SampleReply;
using qd::test::SampleServer;
using qd::test::scriptFile;

constexpr const char* kHallHandIn = "onlineExam/handInExam";
constexpr const char* kTestHandIn = "do/testing";
constexpr const char* kFailedStep = "expect \"网络异常，交卷失败，答案和剩余时间已保存，请重新交卷。\" 60";
constexpr const char* kFailedAfterLeavingStep =
    "expect \"刚才的交卷没有成功，答案和剩余时间已保存，再次进入可恢复并重新交卷\" 60";

// question index -> choice, of a hand-in's details.
std::map<long long, std::string> hallChoices(const fnd::Value& details) {
    std::map<long long, std::string> choices;
    for (const auto& detail : details.array())
        choices[detail["index"].integerValue()] = detail["userChoice"].stringValue();
    return choices;
}

// The choices of a test's hand-in, in the order they were picked.
std::vector<std::string> testChoices(const fnd::Value& handIn) {
    std::vector<std::string> choices;
    for (const auto& detail : handIn["data"]["doQuestionDetails"].array())
        choices.push_back(detail["userChoice"].stringValue());
    return choices;
}

SampleReply unavailable() { return SampleReply::htmlPage(503, "<html><body>503 Service Unavailable</body></html>"); }

// The sample server's answer, as it would give it, only held.
SampleReply kept() { return SampleReply::slow(0); }

class HandInInFlightRunTest : public qd::test::PlatformTest {
protected:
    // The hall entered and the script run, its first hand-in held and let go
    // as a failure, the second as the server keeps it; what the server got.
    fnd::Value hallHandInFailedThenKept(const std::string& script) {
        SampleServer server;
        AppRun app(home(), server);
        holdNextReplies(server, kHallHandIn, {unavailable(), kept()});
        const std::string steps = AppRun::logInSteps() + qd::test::mockHallEntrySteps() +
                                  scriptFile(script, {{"shots", app.snapshotFolder().string()}});
        EXPECT_EQ(runReleasing(app, server, steps, kHallHandIn,
                               {kFailedStep, "expect \"12月20日 18:00公布成绩，请耐心等待!\" 60"}),
                  0)
            << app.logText();
        return server.requests(kHallHandIn);
    }

    // The test opened and the script run, its hand-in held and let go as a
    // 503 as the step `failed` starts; then a new start restores the attempt
    // and hands it in. The server's hand-ins, of which the first run sent one.
    fnd::Value testFailedThenRestored(const std::string& script, const std::string& failed) {
        SampleServer server;
        AppRun app(home(), server);
        holdNextReplies(server, kTestHandIn, {unavailable()});
        const std::map<std::string, std::string> shots{{"shots", app.snapshotFolder().string()}};
        const std::string openTheTest = scriptFile("timed/open-leaf-test", shots);
        const std::string steps = AppRun::logInSteps() + openTheTest + scriptFile(script, shots);
        EXPECT_EQ(runReleasing(app, server, steps, kTestHandIn, {failed}), 0) << app.logText();
        EXPECT_EQ(server.requests(kTestHandIn).count(), 1u) << "one hand-in while it was out";
        EXPECT_EQ(app.runScript(openTheTest + scriptFile("timed/restore-and-hand-in"), 240), 0) << app.logText();
        return server.requests(kTestHandIn);
    }
};

TEST_F(HandInInFlightRunTest, TheHallTakesNoTouchWhileItsHandInIsOutAndAFailedOneGivesItBack) {
    const fnd::Value handIns = hallHandInFailedThenKept("mocks/hand-in-while-it-is-out");
    ASSERT_EQ(handIns.count(), 2u);
    using Choices = std::map<long long, std::string>;
    EXPECT_EQ(hallChoices(handIns.at(0)["data"]["doQuestionDetails"]), (Choices{{0, "0"}, {1, "2"}, {2, "1"}}))
        << "the three picks the hall had when it went out";
    EXPECT_EQ(hallChoices(handIns.at(1)["data"]["doQuestionDetails"]),
              (Choices{{0, "0"}, {1, "2"}, {2, "1"}, {4, "2"}}))
        << "question 5 picked once the hall was given back; question 4, tapped under the status, open";
}

// The network gone during the hand-in: its notice takes the status box
// for a moment and lets touches through, yet the hall takes no pick then,
// and says again that it is handing in once the notice is gone.
TEST_F(HandInInFlightRunTest, TheHallTakesNoPickUnderThePassingNoticeOfTheNetworkGoneWhileItsHandInIsOut) {
    const fnd::Value handIns = hallHandInFailedThenKept("mocks/hand-in-with-the-network-gone");
    ASSERT_EQ(handIns.count(), 2u);
    using Choices = std::map<long long, std::string>;
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_EQ(hallChoices(handIns.at(k)["data"]["doQuestionDetails"]), (Choices{{0, "0"}, {1, "2"}, {2, "1"}}))
            << "hand-in " << k + 1 << ": question 4, tapped under the notice, open";
}

// The server keeps the hand-in at once and answers after the application's
// one-minute time-out: this case waits that minute.
TEST_F(HandInInFlightRunTest, AHandInTheServerKeptAfterTheTimeOutIsHandedInWhenItComesAgain) {
    SampleServer server;
    AppRun app(home(), server);
    server.setNextReply(kHallHandIn, SampleReply::slow(180));
    const std::string steps =
        AppRun::logInSteps() + qd::test::mockHallEntrySteps() +
        scriptFile("mocks/hand-in-after-the-time-out", {{"shots", app.snapshotFolder().string()}});
    ASSERT_EQ(app.runScript(steps, 600), 0) << app.logText();

    EXPECT_EQ(server.requests(kHallHandIn).count(), 2u);
    const fnd::Value keptHandIns = server.state()["handlers"]["onlineexam"]["handIns"];
    ASSERT_EQ(keptHandIns.count(), 1u);
    EXPECT_EQ(hallChoices(keptHandIns.at(0)["doQuestionDetails"]),
              (std::map<long long, std::string>{{0, "0"}, {1, "2"}}))
        << "the sitting as its first hand-in gave it";
}

TEST_F(HandInInFlightRunTest, TheTestTakesNoOptionTapWhileItsHandInIsOutAndSaysWhyOneFailed) {
    SampleServer server;
    AppRun app(home(), server);
    holdNextReplies(server, kTestHandIn, {unavailable(), kept()});
    const std::map<std::string, std::string> shots{{"shots", app.snapshotFolder().string()}};
    const std::string steps = AppRun::logInSteps() + scriptFile("timed/open-leaf-test", shots) +
                              scriptFile("timed/hand-in-while-it-is-out", shots);
    ASSERT_EQ(runReleasing(app, server, steps, kTestHandIn, {kFailedStep, "expect \"行测测试成绩单\" 60"}), 0)
        << app.logText();

    const fnd::Value handIns = server.requests(kTestHandIn);
    ASSERT_EQ(handIns.count(), 2u);
    EXPECT_EQ(testChoices(handIns.at(0)), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(testChoices(handIns.at(1)), (std::vector<std::string>{"1", "0", "0"}))
        << "question 4's A, picked once the test was given back; nothing of question 3, tapped under the status";
}

// The back button during a failing hand-in: it does not leave (which
// would throw the answers away) and the failure's words that they are kept
// hold: the next start offers them back and hands them in.
TEST_F(HandInInFlightRunTest, TheTestDoesNotLeaveByItsBackWhileItsHandInIsOutAndKeepsWhatAFailedOneSays) {
    const fnd::Value handIns = testFailedThenRestored("timed/back-while-the-hand-in-is-out", kFailedStep);
    ASSERT_EQ(handIns.count(), 2u);
    EXPECT_EQ(testChoices(handIns.at(1)), (std::vector<std::string>{"1", "0"})) << "the two picks, kept";
}

// The back key during a held hand-in leaves with the attempt kept; the test
// opened again meanwhile says that it is being handed in and leaves, so the
// attempt is neither offered back nor handed in twice; the 503 that then
// comes stands over no other screen as an alert, and its word that the
// answers are kept holds: the next start offers them back and hands them in.
TEST_F(HandInInFlightRunTest, ATestOpenedAgainWhileItsHandInIsOutIsNotHandedInTwiceAndAFailureAfterLeavingIsKept) {
    const fnd::Value handIns = testFailedThenRestored("timed/opened-again-while-handing-in", kFailedAfterLeavingStep);
    ASSERT_EQ(handIns.count(), 2u);
    EXPECT_EQ(testChoices(handIns.at(1)), (std::vector<std::string>{"1", "2"})) << "B and C, kept";
    EXPECT_EQ(handIns.at(1)["data"]["doQuestion"]["startTime"], handIns.at(0)["data"]["doQuestion"]["startTime"])
        << "the same sitting";
}

// A kill while the hand-in is out, the server having kept it: the next
// start offers the attempt back, and its hand-in finds the sitting in.
TEST_F(HandInInFlightRunTest, ATestHandedInBeforeAKillIsHandedInWhenItComesAgain) {
    SampleServer server;
    AppRun app(home(), server);
    holdNextReplies(server, kTestHandIn, {kept()});
    const std::map<std::string, std::string> shots{{"shots", app.snapshotFolder().string()}};
    const std::string openTheTest = scriptFile("timed/open-leaf-test", shots);
    const std::string first =
        AppRun::logInSteps() + openTheTest + scriptFile("timed/two-picks-and-a-hand-in-out", shots);
    ASSERT_GT(app.start(first), 0);
    ASSERT_TRUE(app.logShows(fnd::format("script line %d:", lineOf(first, "stay")), 240)) << app.logText();
    auto keptRecords = [&] { return server.state()["handlers"]["exam"]["records"].count(); };
    ASSERT_TRUE(qd::test::eventually([&] { return keptRecords() == 1; }, 30));
    kill(app.pid(), SIGKILL);
    EXPECT_EQ(app.waitForExit(30), -1) << "killed, not ended";

    ASSERT_EQ(app.runScript(openTheTest + scriptFile("timed/hand-in-of-a-sitting-handed-in", shots), 240), 0)
        << app.logText();
    const fnd::Value handIns = server.requests(kTestHandIn);
    ASSERT_EQ(handIns.count(), 2u);
    EXPECT_EQ(handIns.at(1)["data"]["doQuestion"]["startTime"], handIns.at(0)["data"]["doQuestion"]["startTime"])
        << "the same sitting";
    EXPECT_EQ(keptRecords(), 1u) << "kept once";
    for (const char* store : {"kaoshiPlist", "kaoshiTimePlist", "kaoshiStartTimeKey"}) {
        const fnd::Value saved = fnd::unarchiveObjectWithData(app.storedDefault(store).data());
        EXPECT_EQ(saved.count(), 0u) << store << ": handed in, nothing kept to offer again";
    }
}

}  // namespace
