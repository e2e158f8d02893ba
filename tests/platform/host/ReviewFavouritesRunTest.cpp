// A candidate opens "我的收藏" from the user centre: the folders come first,
// 真题易错(3) lists its three questions; one opens on the question page
// titled 收藏, whose 收藏 takes it back (back in the folder, it is gone), and
// a swipe removes another; back in the favourites the folder holds one, and a swipe on it asks first and 确定
// deletes it with what it held; a video entry opens the video's page. The server holds the outcome.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;

class ReviewFavouritesRunTest : public qd::test::PlatformTest {};

TEST_F(ReviewFavouritesRunTest, FoldersEntriesARemovalAFolderDeletedAndAVideo) {
    SampleServer server;
    AppRun app(home(), server);
    const std::string steps =
        qd::test::scriptFile("common/log-in") +
        qd::test::scriptFile("study/review-favourites", {{"shots", app.snapshotFolder().string()}}) + "quit\n";
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    fnd::Value pages = server.requests("up5Remember/list");
    ASSERT_GE(pages.count(), 1u);
    EXPECT_EQ(pages.at(0)["data"], fnd::Value(fnd::Dictionary{{"page", 1}, {"size", 10}, {"favoriteId", "0"}}));

    fnd::Value opened = server.requests("question/getQByROrN");
    ASSERT_EQ(opened.count(), 1u) << "the question page was handed its question";
    EXPECT_EQ(opened.at(0)["data"]["reqType"].stringValue(), "1");
    EXPECT_EQ(server.requests("question/getOne").count(), 0u) << "and asked nothing more";

    fnd::Value removed = server.requests("remember/addOrCancelReme");
    ASSERT_EQ(removed.count(), 2u) << "the question page's 收藏, then the swipe in the folder";
    EXPECT_EQ(removed.at(0)["data"]["moduleId"].stringValue(), "1") << "the question page's own cancel comes first";
    EXPECT_FALSE(removed.at(0)["data"]["id"].stringValue().empty()) << "it names the favourite record";
    for (std::size_t i = 0; i < removed.count(); ++i) EXPECT_EQ(removed.at(i)["data"]["typ"].stringValue(), "0");

    fnd::Value records = server.state()["handlers"]["studyrecords"]["users"]["10001"];
    ASSERT_EQ(records["folders"].count(), 1u);
    EXPECT_EQ(records["folders"].at(0)["name"].stringValue(), "待整理") << "真题易错 deleted, 待整理 kept";
    fnd::Value deleted = server.requests("favorite/delFavo");
    ASSERT_EQ(deleted.count(), 1u);
    for (const auto& [key, favourite] : records["favourites"].dictionary()) {
        EXPECT_NE(favourite["favoriteId"].stringValue(), deleted.at(0)["data"]["id"].stringValue())
            << key << ": nothing is left in the deleted folder";
    }
    fnd::Value videos = server.requests("sv/detail");
    ASSERT_GE(videos.count(), 1u);
    EXPECT_EQ(videos.at(0)["data"]["videoId"].stringValue(), "501");
}

}  // namespace
