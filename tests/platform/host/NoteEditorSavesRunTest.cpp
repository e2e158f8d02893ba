// The note and the error report on their way to the server, through the
// executable against the sample server, from the practice toolbar: the
// server's answer to the save is set while the run waits, right before
// "提交".
//
// A save that gets no reply (a 503; the application's one-minute time-out
// takes the same way) shows "提交中..." while it is out and "请求异常" once
// it failed; the text stays in the editor, and 提交 again saves it once: the
// note then shows on the question. A second tap on 提交 50 ms after the
// first, the answer 1.5 s late, sends nothing.
//
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/HeldReplies.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::lineOf;
using qd::test::SampleReply;
using qd::test::SampleServer;
using qd::test::scriptFile;

constexpr const char* kNotePath = "note/operateNote";
constexpr const char* kReportPath = "correct/addCorr";
constexpr const char* kFailedStep = "expect \"请求异常\" 60";
constexpr const char* kDemoUser = "10001";

SampleReply unavailable() { return SampleReply::htmlPage(503, "<html><body>503 Service Unavailable</body></html>"); }

// How many of the demo user's notes, or of the error reports, hold the text.
std::size_t keptTimes(const SampleServer& server, const std::string& path, const std::string& text) {
    const fnd::Value records = server.state()["handlers"]["studyrecords"];
    std::size_t times = 0;
    if (path == kNotePath) {
        for (const auto& [key, note] : records["users"][kDemoUser]["notes"].dictionary())
            times += note["note"].stringValue() == text;
    } else {
        for (const auto& report : records["corrections"].array()) times += report["correct"].stringValue() == text;
    }
    return times;
}

class NoteEditorSavesRunTest : public qd::test::PlatformTest {
protected:
    // The steps to the editor of the practice toolbar's button with the text
    // written, the run then waiting for `answerSet()`.
    std::string toTheEditor(AppRun& app, const std::string& button, const std::string& text) {
        const std::map<std::string, std::string> values{{"shots", app.snapshotFolder().string()},
                                                        {"prefix", "saves"},
                                                        {"button", button},
                                                        {"text", text},
                                                        {"answerSet", answerSet().string()}};
        return AppRun::logInSteps() + scriptFile("practice/open-leaf-of-the-tree", values) +
               scriptFile("study/write-in-the-editor", values);
    }

    // Starts the steps; once the run waits before "提交", sets the server's
    // answer to the save and lets the run go on.
    bool startAndAnswer(AppRun& app, const std::string& steps, const std::function<void()>& setAnswer) {
        if (app.start(steps) <= 0) return false;
        const int line = lineOf(steps, "expect-file \"" + answerSet().string() + "\" 240");
        EXPECT_GT(line, 0);
        if (!app.logShows(fnd::format("script line %d:", line), 240)) return false;
        setAnswer();
        std::ofstream(answerSet()) << "set\n";
        return true;
    }

    std::filesystem::path answerSet() const { return home() / "answer-set"; }
};

struct FailedSave {
    const char* name;
    const char* button;  // on the practice toolbar
    const char* path;
    const char* text;
    // What the question shows once the second 提交 went through.
    const char* afterSaving;
};

void PrintTo(const FailedSave& c, std::ostream* out) { *out << c.name; }

const FailedSave kFailedSaves[] = {
    {"noteMeetsA503", "toolbarButton1", kNotePath, "“但是”之后才是重点", "expect \"我的笔记\" 10\n"},
    {"errorReportMeetsA503", "toolbarButton5", kReportPath, "选项B与题干搭配不当，答案应为C", ""},
};

class NoteEditorFailedSaveRunTest : public NoteEditorSavesRunTest, public testing::WithParamInterface<FailedSave> {};

TEST_P(NoteEditorFailedSaveRunTest, IsSaidAndTheTextKeptThenSavedOnceByTheNextSubmit) {
    const FailedSave& c = GetParam();
    SampleServer server;
    AppRun app(home(), server);
    const std::string steps =
        toTheEditor(app, c.button, c.text) +
        scriptFile("study/save-fails-then-again",
                   {{"shots", app.snapshotFolder().string()}, {"case", c.name}, {"text", c.text}}) +
        c.afterSaving + "expect-idle 15\n" + app.snapshotStep(std::string(c.name) + "-saved") + "quit\n";
    ASSERT_TRUE(startAndAnswer(app, steps, [&] { qd::test::holdNextReplies(server, c.path, {unavailable()}); }))
        << app.logText();
    ASSERT_TRUE(app.logShows(fnd::format("script line %d:", lineOf(steps, kFailedStep)), 240)) << app.logText();
    EXPECT_EQ(qd::test::releaseHeld(server, c.path), 1);
    ASSERT_EQ(app.waitForExit(600), 0) << app.logText();

    EXPECT_EQ(server.requests(c.path).count(), 2u) << "the failed save and the one after it";
    EXPECT_EQ(keptTimes(server, c.path, c.text), 1u)
        << fnd::json::write(server.state()["handlers"]["studyrecords"]).value_or("");
}

INSTANTIATE_TEST_SUITE_P(Saves, NoteEditorFailedSaveRunTest, testing::ValuesIn(kFailedSaves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoteEditorSavesRunTest, ASecondTapOnSubmitWhileTheSaveIsOutSendsNothing) {
    SampleServer server;
    AppRun app(home(), server);
    const std::string note = "近义词辨析先看搭配对象";
    const std::string steps = toTheEditor(app, "toolbarButton1", note) +
                              scriptFile("study/save-tapped-twice", {{"shots", app.snapshotFolder().string()}});
    ASSERT_TRUE(startAndAnswer(app, steps, [&] { server.setNextReply(kNotePath, SampleReply::slow(1.5)); }))
        << app.logText();
    ASSERT_EQ(app.waitForExit(300), 0) << app.logText();

    EXPECT_EQ(server.requests(kNotePath).count(), 1u);
    EXPECT_EQ(keptTimes(server, kNotePath, note), 1u);
}

}  // namespace
