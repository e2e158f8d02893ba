// The exam hall's favourite (收藏 on the extra row) through the executable
// against the sample server: tapped twice on a favourite while the first
// tap's cancel is out (the server's answer held), it cancels once and says
// only that.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/MockHallEntry.h"
#include "tests/platform/host/ReleasingRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleReply;
using qd::test::SampleServer;

class HallFavouriteRunTest : public qd::test::PlatformTest {};

TEST_F(HallFavouriteRunTest, ADoubleTapOnAFavouriteCancelsItOnce) {
    SampleServer server;
    AppRun app(home(), server);
    // The cancel's answer, held until both taps have landed.
    qd::test::holdNextReplies(server, "remember/cancel", {SampleReply::slow(0)});
    const std::string steps =
        AppRun::logInSteps() + qd::test::mockHallEntrySteps() +
        qd::test::scriptFile("mocks/hall-favourite-tapped-twice", {{"shots", app.snapshotFolder().string()}}) +
        "quit\n";
    ASSERT_EQ(qd::test::runReleasing(app, server, steps, "remember/cancel", {"expect \"取消收藏成功\" 10"}), 0)
        << app.logText();

    EXPECT_EQ(server.requests("remember/add").count(), 1u);
    EXPECT_EQ(server.requests("remember/cancel").count(), 1u) << "the second tap sent nothing";
}

}  // namespace
