// A candidate on the older desktop hands in the newest real paper after its
// first question and unfolds the first part of the paper's score report:
// tile 1 stands first in the grid and opens the analysis at question 1, and
// a rule closes the part's grid (tests/app/scripts/reports/paper-report-first-part.qds).
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/platform/host/SnapshotPixels.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;

// The wrong answer's tile and the rule's grey as the screen shows them.
constexpr const char* kWrongTile = "#F5617A";
constexpr const char* kRule = "#E0E0E0";

class PaperReportGridRunTest : public qd::test::PlatformTest {};

TEST_F(PaperReportGridRunTest, TheFirstPartsGridStartsWithTileOneAndEndsWithItsRule) {
    SampleServer server;
    AppRun app(home(), server);
    app.openOnDesktop(true);
    const std::string steps =
        qd::test::scriptFile("common/log-in") +
        qd::test::scriptFile("reports/paper-report-first-part", {{"shots", app.snapshotFolder().string()}}) + "quit\n";
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();
    const auto shots = app.snapshotFolder();
    // Tile 1 first in the grid (its circle, left of the number), with the
    // part unfolded under the summary; tiles 2 and 6 beside and below it.
    for (auto [x, y] : {std::pair{20.0, 412.0}, {84.0, 412.0}, {20.0, 476.0}})
        EXPECT_TRUE(qd::test::showsColourAt(shots / "report-first-part.png", x, y, kWrongTile)) << x << "," << y;
    // The grid's foot, 200 points up: its rule, a point high, above the second part's header.
    EXPECT_TRUE(qd::test::showsColourAt(shots / "report-first-part-foot.png", 160, 435.9, kRule));
    EXPECT_TRUE(qd::test::showsColourAt(shots / "report-first-part-foot.png", 160, 433.9, "#FFFFFF"));
    // The pager's lesson button at the bar's right end: its picture shows on the theme colour.
    EXPECT_GT(qd::test::pixelsShowing(shots / "report-first-analysis.png", 266, 20, 320, 64, "#FFFFFF"), 100);
}

}  // namespace
