// A candidate reads the reference analyses of a mock they sat, through the
// executable against the sample server (tests/app/scripts/mocks/read-the-analyses.qds):
// the wrongly answered questions, swiped, then all of them; a note and a
// favourite on the question on show, filed as a question; the teacher's
// analysis shared; one question opened from a tile. QD_RENDER_SNAPSHOTS=<folder>
// keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/SnapshotPixels.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;

constexpr const char* kNote = "宪法条文题先找关键词，再对照原文。";

class MockAnalysesRunTest : public qd::test::PlatformTest {};

TEST_F(MockAnalysesRunTest, FromTheResultsThroughTheWrongOnesAllOfThemANoteAFavouriteAndATile) {
    SampleServer server;
    AppRun app(home(), server);
    // The settings ask for the folder of a new favourite.
    app.storeDefault("ISEnableChooseCollectField", "1");
    const std::string steps =
        AppRun::logInSteps() +
        qd::test::scriptFile("mocks/read-the-analyses", {{"shots", app.snapshotFolder().string()}, {"note", kNote}}) +
        "quit\n";
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();
    // The lesson button at the navigation bar's right end: its picture shows on the theme colour.
    EXPECT_GT(qd::test::pixelsShowing(app.snapshotFolder() / "analysis-wrong-first.png", 266, 20, 320, 64, "#FFFFFF"),
              100);

    // Each opening named the hand-in alone.
    fnd::Value opened = server.requests("up5/doQuestion/info");
    ASSERT_EQ(opened.count(), 2u) << "错题解析, then the tile";
    EXPECT_EQ(opened.at(0)["data"].count(), 1u);
    EXPECT_EQ(opened.at(0)["data"]["doQuestionId"], opened.at(1)["data"]["doQuestionId"]);

    // The note and the favourite went as a question, on the same question,
    // and each was fetched again afterwards.
    fnd::Value notes = server.requests("note/operateNote");
    ASSERT_EQ(notes.count(), 1u);
    EXPECT_EQ(notes.at(0)["data"]["typ"].stringValue(), "0");
    EXPECT_EQ(notes.at(0)["data"]["note"].stringValue(), kNote);
    EXPECT_EQ(notes.at(0)["data"]["moduleId"].stringValue(), "8");
    fnd::Value filed = server.requests("remember/addOrCancelReme");
    ASSERT_EQ(filed.count(), 1u);
    EXPECT_EQ(filed.at(0)["data"]["typ"].stringValue(), "0");
    EXPECT_EQ(filed.at(0)["data"]["questionId"].stringValue(), notes.at(0)["data"]["questionId"].stringValue());
    fnd::Value refreshed = server.requests("up5/questionInfo/info");
    ASSERT_EQ(refreshed.count(), 2u);
    EXPECT_EQ(refreshed.at(1)["data"]["questionIds"].at(0).stringValue(),
              notes.at(0)["data"]["questionId"].stringValue());
}

}  // namespace
