// The lists that start refreshing as they are first shown, through the
// executable against the sample server: the mock lists (all three pages)
// and the live course list come to rest with the pull-to-refresh header
// closed once the reply is in. The scripts check that the header's text is
// out of sight; the snapshots show that the first row starts at the list's
// top, not below an empty band where a header stands open.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/SnapshotPixels.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;

class ListsFirstShowingRunTest : public qd::test::PlatformTest {};

// A point of a list's first row, a little below the list's top at the
// right margin, where the row is white with nothing on it.
struct FirstRow {
    std::string snapshot;
    double x, y;
};

TEST_F(ListsFirstShowingRunTest, TheMockListsComeToRestWithTheHeaderClosed) {
    SampleServer server;
    AppRun app(home(), server);
    const std::string steps =
        AppRun::logInSteps() +
        qd::test::scriptFile("mocks/lists-first-showing", {{"shots", app.snapshotFolder().string()}}) + "quit\n";
    ASSERT_EQ(app.runScript(steps, 120), 0) << app.logText();
    EXPECT_GE(server.requests("subject/list").count(), 2u) << "both paper pages asked";
    EXPECT_GE(server.requests("onlineExam/list").count(), 1u);
    // The lists start 102 points down (bar and tabs); each row's card starts 8 points below its top.
    const std::vector<FirstRow> rows{{"mocks-first-showing.png", 300, 120},
                                     {"mocks-papers-first-showing.png", 300, 120},
                                     {"mocks-online-first-showing.png", 300, 120}};
    for (const auto& row : rows)
        EXPECT_TRUE(qd::test::showsColourAt(app.snapshotFolder() / row.snapshot, row.x, row.y, "#FFFFFF"));
}

TEST_F(ListsFirstShowingRunTest, TheLiveCourseListComesToRestWithTheHeaderClosed) {
    SampleServer server;
    AppRun app(home(), server);
    const std::string steps =
        AppRun::logInSteps() +
        qd::test::scriptFile("live/courses-first-showing", {{"shots", app.snapshotFolder().string()}}) + "quit\n";
    ASSERT_EQ(app.runScript(steps, 120), 0) << app.logText();
    EXPECT_GE(server.requests("api/liveCourse/list").count(), 1u);
    // The list starts under the 64-point bar; the first card at its top.
    EXPECT_TRUE(qd::test::showsColourAt(app.snapshotFolder() / "live-courses-first-showing.png", 300, 80, "#FFFFFF"));
}

}  // namespace
