// A candidate on the older desktop hands in the newest real paper after its
// first question and, on the paper's score report, opens the first exam
// point's lesson on a page of its own: writes a note on it (shown above the
// lesson) and files it as a favourite, with folder choice off. The server
// holds the note and the favourite of that lesson. QD_RENDER_SNAPSHOTS=<folder>
// keeps the screens there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;

class LessonPageRunTest : public qd::test::PlatformTest {};

TEST_F(LessonPageRunTest, AReportsExamPointOpensTheLessonToNoteAndFile) {
    SampleServer server;
    AppRun app(home(), server);
    app.openOnDesktop(true);
    app.storeDefault("ISEnableChooseCollectField", "0");
    const std::string steps =
        qd::test::scriptFile("common/log-in") +
        qd::test::scriptFile("study/report-point-lesson-note-favourite", {{"shots", app.snapshotFolder().string()}}) +
        "quit\n";
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    fnd::Value notes = server.requests("note/operateNote");
    ASSERT_EQ(notes.count(), 1u);
    EXPECT_EQ(notes.at(0)["data"]["typ"].stringValue(), "1");
    EXPECT_EQ(notes.at(0)["data"]["moduleId"].stringValue(), "5");
    EXPECT_EQ(notes.at(0)["data"]["note"].stringValue(), "先找转折，再看总结句");
    const std::string lessonId = notes.at(0)["data"]["resolveId"].stringValue();
    ASSERT_FALSE(lessonId.empty());

    // Opened by the exam point; once shown, read again by the lesson's own id.
    fnd::Value asked = server.requests("resolve/get");
    ASSERT_EQ(asked.count(), 3u) << "opened, then read again after the note and after the favourite";
    EXPECT_EQ(asked.at(0)["data"]["reqType"].stringValue(), "4");
    for (std::size_t n = 1; n < 3; ++n) {
        EXPECT_EQ(asked.at(n)["data"], fnd::Value(fnd::Dictionary{{"reqId", lessonId}, {"reqType", "3"}}));
    }

    fnd::Value filed = server.requests("remember/addOrCancelReme");
    ASSERT_EQ(filed.count(), 1u);
    EXPECT_EQ(filed.at(0)["data"], fnd::Value(fnd::Dictionary{
                                       {"typ", "1"}, {"resolveId", lessonId}, {"moduleId", "5"}, {"favoriteId", ""}}));
    fnd::Value records = server.state()["handlers"]["studyrecords"]["users"]["10001"];
    EXPECT_EQ(records["notes"]["lesson:" + lessonId]["note"].stringValue(), "先找转折，再看总结句");
    EXPECT_FALSE(records["favourites"]["lesson:" + lessonId].isNil());
}

}  // namespace
