// The pages of the news lists and the comment list: the loading row after a
// full page, one request in flight, empty and failed pages keeping the list
// and the row (which then asks nothing when drawn again in place), and a
// refresh that no late page can spoil. The row asking again once scrolled
// away and back is the screens' (CommentScreensTest, NewsColumnsTest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/news/YVNewsPages.h"
#include "platform/ui/TableView.h"

namespace {

fnd::Array page(int count, int first = 0) {
    fnd::Array records;
    for (int i = 0; i < count; ++i) records.push_back(fnd::Value(std::to_string(first + i)));
    return records;
}

// The pages over a loader that keeps each ask; the case answers them.
struct Scripted {
    struct Asked {
        PagedList::Ask ask;
        PagedList::Reply reply;
    };
    std::vector<Asked> asked;
    YVNewsPages pages{[this](const PagedList::Ask& ask, PagedList::Reply reply) {
        asked.push_back({ask, std::move(reply)});
    }};

    // Answers ask `at` with the records; whether they were taken to show.
    bool answer(std::size_t at, const fnd::Array& records) {
        return pages.received(asked.at(at).reply,
                              ServerReply{fnd::Value(fnd::Dictionary{{"respCode", "000"}, {"data", records}})});
    }
    bool fail(std::size_t at) { return pages.received(asked.at(at).reply, fnd::failure(ServerError{})); }
    std::uint64_t pageOf(std::size_t at) const { return asked.at(at).ask.page; }
    // The loading row drawn by its table.
    bool next() { return pages.next(table, ui::IndexPath::forRow(pages.rowCount() - 1, 0)); }

    std::shared_ptr<ui::TableView> table = std::make_shared<ui::TableView>(ui::Rect{0, 0, 320, 480});
};

TEST(YVNewsPagesTest, AFullPageShowsTheLoadingRowWhichAsksTheNextPageOnce) {
    Scripted news;
    auto& paging = news.pages;
    paging.restart();
    EXPECT_EQ(news.pageOf(0), 1u);
    EXPECT_FALSE(news.next()) << "page 1 is in flight";
    ASSERT_TRUE(news.answer(0, page(10)));
    EXPECT_EQ(paging.rowCount(), 11);
    EXPECT_TRUE(paging.isLoadingRow(10));

    ASSERT_TRUE(news.next());
    EXPECT_EQ(news.pageOf(1), 2u);
    EXPECT_FALSE(news.next()) << "the loading row shown again asks nothing while page 2 is on its way";
    ASSERT_TRUE(news.answer(1, page(3, 10)));
    EXPECT_EQ(paging.records().size(), 13u);
    EXPECT_FALSE(paging.haveMore());
    EXPECT_EQ(paging.rowCount(), 13);
}

TEST(YVNewsPagesTest, FirstPagesDecideTheLoadingRow) {
    struct Case {
        int count;
        bool haveMore;
    };
    for (const Case& c : {Case{9, false}, Case{10, true}, Case{0, false}}) {
        Scripted news;
        news.pages.restart();
        // An empty page is no page: nothing to show.
        ASSERT_EQ(news.answer(0, page(c.count)), c.count > 0);
        EXPECT_EQ(news.pages.haveMore(), c.haveMore) << c.count;
        EXPECT_EQ(news.pages.rowCount(), c.count + (c.haveMore ? 1 : 0));
    }
}

TEST(YVNewsPagesTest, EmptyOrFailedPagesKeepTheListAndTheRowWhichWaitsForTheCandidate) {
    for (bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "failed page 2" : "empty page 2");
        Scripted news;
        auto& paging = news.pages;
        paging.restart();
        ASSERT_TRUE(news.answer(0, page(10)));
        ASSERT_TRUE(news.next());
        if (failed) ASSERT_FALSE(news.fail(1));
        else ASSERT_FALSE(news.answer(1, {})) << "an empty page brings nothing to show";
        EXPECT_FALSE(paging.loading());
        EXPECT_EQ(paging.records().size(), 10u);
        EXPECT_EQ(paging.rowCount(), 11) << "the loading row stays";
        EXPECT_FALSE(news.next()) << "made again by the reload that ends the refresh, it asks nothing";
        EXPECT_FALSE(news.next());
        EXPECT_EQ(news.asked.size(), 2u);

        paging.restart();
        EXPECT_EQ(news.pageOf(2), 1u) << "a pull asks page 1 whatever came before";
        ASSERT_TRUE(news.answer(2, page(10)));
        ASSERT_TRUE(news.next()) << "a page came: the row asks again";
        EXPECT_EQ(news.pageOf(3), 2u);
        ASSERT_TRUE(news.answer(3, page(4, 10)));
        EXPECT_EQ(paging.records().size(), 14u);
        EXPECT_FALSE(paging.haveMore());
    }
}

TEST(YVNewsPagesTest, ARefreshEmptiesTheListAndALatePageIsDropped) {
    Scripted news;
    auto& paging = news.pages;
    paging.restart();
    ASSERT_TRUE(news.answer(0, page(10)));
    ASSERT_TRUE(news.next());
    ASSERT_TRUE(news.answer(1, page(10, 10)));
    ASSERT_TRUE(news.next());
    paging.restart();
    ASSERT_TRUE(news.answer(3, page(10, 100)));
    EXPECT_FALSE(news.answer(2, page(10, 20))) << "page 3 of the old list arrives late";
    ASSERT_EQ(paging.records().size(), 10u);
    EXPECT_EQ(paging.records().front().stringValue(), "100");
}

}  // namespace
