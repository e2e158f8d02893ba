// The news and the question search end to end: the executable, headless,
// against the sample server, driven by
// tests/app/scripts/news/columns-article-comments.qds, and the news from a
// server that refuses a first page and leaves entries out
// (news/missing-entries.qds). What the server received shows the way the
// candidate went.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleReply;
using qd::test::SampleServer;
using qd::test::scriptFile;

class NewsRunTest : public qd::test::PlatformTest {};

TEST_F(NewsRunTest, ColumnsArticleCommentsAndShare) {
    SampleServer server;
    AppRun run(home() / "run", server);
    // Page 1 of 时政热点 as it is, page 2 six seconds late.
    server.setNextReplies("news/noImportant", {SampleReply::slow(0), SampleReply::slow(6)});
    std::string steps =
        AppRun::logInSteps() + scriptFile("news/columns-article-comments", {{"shots", run.snapshotFolder().string()}});
    ASSERT_EQ(run.runScript(steps, 300), 0) << run.logText();

    auto added = server.requests("comment/add");
    ASSERT_EQ(added.count(), 1u);
    EXPECT_EQ(added.array().back()["data"]["newsCommentText"].stringValue(), "这篇分析很到位，感谢分享！");
    EXPECT_EQ(added.array().back()["data"]["newsInfoId"].stringValue(), "2113");
    EXPECT_GE(server.requests("news/img/news-1").count() + server.requests("news/picture/news-1").count(), 1u)
        << "the article's picture was fetched";

    // The search asked the sample server (--api-base points it there): 增长
    // from page 1, then its next page pulled up, then 火星文.
    fnd::Value searches = server.requests("/qx-search/search/query");
    ASSERT_GE(searches.count(), 3u);
    using Asked = std::pair<std::string, long long>;
    std::vector<Asked> asked;
    for (const auto& request : searches.array()) {
        asked.emplace_back(request["data"]["word"].stringValue(), request["data"]["page"].integerValue());
        EXPECT_EQ(request["headers"]["platform"].stringValue(), "2");
        EXPECT_FALSE(request["headers"]["version"].isNil());
    }
    EXPECT_EQ(asked.front(), Asked("增长", 1));
    EXPECT_EQ(asked.at(1), Asked("增长", 2));
    EXPECT_EQ(asked.back(), Asked("火星文", 1));
}

TEST_F(NewsRunTest, ARefusedPageAndEntriesLeftOutShowNoNull) {
    SampleServer server;
    AppRun run(home() / "run", server);
    const fnd::Value bare(fnd::Dictionary{{"newsId", 2101}, {"newsTitle", "国务院常务会议部署进一步稳就业举措"}});
    server.setNextReplies(
        "news/noImportant",
        {SampleReply::withBody(fnd::Dictionary{{"respCode", "501"}, {"respDesc", "栏目维护中，请稍后再试"}}),
         SampleReply::withBody(fnd::Dictionary{{"data", fnd::Array{bare}}})});
    server.setNextReply("news/getDetail", SampleReply::withBody(fnd::Dictionary{{"data", bare}}));
    server.setNextReply("comment/count", SampleReply::withBody(fnd::Dictionary{{"data", fnd::Dictionary{}}}));
    std::string steps =
        AppRun::logInSteps() + scriptFile("news/missing-entries", {{"shots", run.snapshotFolder().string()}});
    ASSERT_EQ(run.runScript(steps, 120), 0) << run.logText();

    auto pages = server.requests("news/noImportant");
    ASSERT_EQ(pages.count(), 2u) << "the refused page, then the one asked again";
    for (const auto& page : pages.array()) EXPECT_EQ(page["data"]["page"].stringValue(), "1");
    ASSERT_EQ(server.requests("news/getDetail").count(), 1u);
    EXPECT_EQ(server.requests("news/getDetail").array().back()["data"]["newsId"].stringValue(), "2101");
}

}  // namespace
