// The paging rules of the paper list's two tabs: pages by ten, the next
// page from the papers loaded, one request in flight per tab, replies kept
// for the tab that asked and stale ones dropped.
#include "practice/papers/YVPaperPages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The two tabs whose paging state YVPaperPages keeps apart.
constexpr int kReal = YVPaperPages::kReal;
constexpr int kMock = YVPaperPages::kMock;

// A "data" list of `count` papers titled "<prefix><n>".
fnd::Value papersNamed(const std::string& prefix, int count, int first = 1) {
    fnd::Array rows;
    for (int n = first; n < first + count; ++n) {
        // Unlike the screen test's replies, the ids here are integers, from 1000 + first.
        rows.push_back(
            fnd::Dictionary{{"questionSubjectId", 1000 + n}, {"questionSubjectTitle", prefix + std::to_string(n)}});
    }
    return fnd::Value(std::move(rows));
}

std::string titleAt(const YVPaperPages& pages, int type, std::size_t index) {
    // Uses at(), so an index past the loaded papers throws instead of reading garbage.
    return pages.papers(type).at(index)->questionSubjectTitle.stringValue();
}

TEST(YVPaperPagesTest, LoadsPageByPageUntilAShortPage) {
    YVPaperPages pages;
    // firstPage gives the request to send, holding page and questionType, or nothing when it must
    // not be sent now.
    auto first = pages.firstPage(kReal);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->page, 1);
    EXPECT_EQ(first->questionType, kReal);
    ASSERT_TRUE(pages.apply(*first, papersNamed("真题", 10)));
    // Ten elements, a full page, leave hasMore set.
    EXPECT_TRUE(pages.hasMore(kReal)) << "a full page promises more";

    auto second = pages.nextPage(kReal);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->page, 2);
    ASSERT_TRUE(pages.apply(*second, papersNamed("真题", 10, 11)));
    auto third = pages.nextPage(kReal);
    ASSERT_TRUE(third);
    // The next page follows from the count loaded: 20 papers / 10 + 1 = 3.
    EXPECT_EQ(third->page, 3) << "with 20 papers loaded the next page is 3";
    EXPECT_EQ(pages.currentPage(kReal), 3);
    // Nine papers make 29 in all. The short page clears hasMore, so nextPage gives nothing more.
    ASSERT_TRUE(pages.apply(*third, papersNamed("真题", 9, 21)));

    EXPECT_EQ(pages.papers(kReal).size(), 29u);
    EXPECT_EQ(titleAt(pages, kReal, 28), "真题29");
    EXPECT_FALSE(pages.hasMore(kReal)) << "a page of 9 ends the list";
    EXPECT_FALSE(pages.nextPage(kReal));
}

TEST(YVPaperPagesTest, APageIsNeverAskedForTwiceWhileOnItsWay) {
    YVPaperPages pages;
    auto first = pages.firstPage(kMock);
    ASSERT_TRUE(first);
    // While a tab's first page is out, neither a second first page nor a next page is handed out
    // for that tab.
    EXPECT_FALSE(pages.firstPage(kMock)) << "a pull-down during the first load";
    EXPECT_FALSE(pages.nextPage(kMock)) << "no next page before the first is there";
    ASSERT_TRUE(pages.apply(*first, papersNamed("模拟", 10)));

    auto next = pages.nextPage(kMock);
    ASSERT_TRUE(next);
    EXPECT_FALSE(pages.nextPage(kMock)) << "the loading row laid out again";
    EXPECT_TRUE(pages.firstPage(kReal)) << "the other tab is not held up";

    // Marking the request failed clears the in-flight slot, and the same page 2 can be asked for
    // again.
    pages.failed(*next);
    auto again = pages.nextPage(kMock);
    ASSERT_TRUE(again) << "a failed page may be asked for again";
    EXPECT_EQ(again->page, 2);
}

TEST(YVPaperPagesTest, RepliesFillTheTabThatAskedWhicheverTabIsShown) {
    YVPaperPages pages;
    auto real = pages.firstPage(kReal);
    auto mock = pages.firstPage(kMock);
    ASSERT_TRUE(real && mock);
    // The mock reply comes first, then the slow real one.
    ASSERT_TRUE(pages.apply(*mock, papersNamed("模拟", 3)));
    ASSERT_TRUE(pages.apply(*real, papersNamed("真题", 10)));
    EXPECT_EQ(pages.papers(kMock).size(), 3u);
    EXPECT_EQ(titleAt(pages, kMock, 0), "模拟1");
    EXPECT_EQ(pages.papers(kReal).size(), 10u);
    EXPECT_EQ(titleAt(pages, kReal, 0), "真题1");
    // Three papers are a short page for the mock tab only; the real tab's ten keep its hasMore.
    EXPECT_FALSE(pages.hasMore(kMock)) << "each tab's more flag follows its own reply";
    EXPECT_TRUE(pages.hasMore(kReal));
}

TEST(YVPaperPagesTest, AFirstPageSupersedesANextPageOnItsWay) {
    YVPaperPages pages;
    auto first = pages.firstPage(kReal);
    ASSERT_TRUE(pages.apply(*first, papersNamed("旧", 10)));
    auto stale = pages.nextPage(kReal);
    ASSERT_TRUE(stale);

    // A first page may be sent while a next page is out, and the newer request wins.
    auto reload = pages.firstPage(kReal);
    ASSERT_TRUE(reload) << "a pull-down is not held up by a next page";
    ASSERT_TRUE(pages.apply(*reload, papersNamed("新", 10)));
    // The stale page 2 is refused, and calling failed on it afterwards leaves nothing marked in
    // flight.
    EXPECT_FALSE(pages.apply(*stale, papersNamed("旧", 10, 11))) << "the old page 2 is dropped";
    pages.failed(*stale);
    EXPECT_EQ(pages.papers(kReal).size(), 10u);
    EXPECT_EQ(titleAt(pages, kReal, 9), "新10");
    EXPECT_FALSE(pages.inFlight(kReal));
    // A request that has already been answered is refused if applied again.
    EXPECT_FALSE(pages.apply(*first, papersNamed("旧", 10))) << "nor is an answered request applied twice";
}

TEST(YVPaperPagesTest, DataThatIsNoListIsAnEmptyPage) {
    // Nil, text, a number and a single dictionary are each applied as a page with no papers.
    const fnd::Value shapes[] = {fnd::Value(), fnd::Value("出错了"), fnd::Value(7),
                                 fnd::Value(fnd::Dictionary{{"questionSubjectId", 1}})};
    for (const auto& data : shapes) {
        YVPaperPages pages;
        auto first = pages.firstPage(kReal);
        ASSERT_TRUE(pages.apply(*first, papersNamed("真题", 10)));
        auto reload = pages.firstPage(kReal);
        ASSERT_TRUE(pages.apply(*reload, data)) << data.description();
        // The empty page replaces the ten papers loaded before, because it answers a first page.
        EXPECT_TRUE(pages.papers(kReal).empty()) << data.description();
        EXPECT_FALSE(pages.hasMore(kReal)) << data.description();
    }
}

TEST(YVPaperPagesTest, ElementsThatAreNoPapersAreSkipped) {
    YVPaperPages pages;
    auto first = pages.firstPage(kReal);
    fnd::Value data = papersNamed("真题", 8);
    // Two elements that are not dictionaries are added, making ten elements holding eight papers.
    data.mutableArray().push_back(fnd::Value("坏行"));
    data.mutableArray().push_back(fnd::Value());
    ASSERT_TRUE(pages.apply(*first, data));
    EXPECT_EQ(pages.papers(kReal).size(), 8u);
    // hasMore counts elements, not the papers kept: ten elements still make a full page.
    EXPECT_TRUE(pages.hasMore(kReal)) << "the page still held ten elements";
}

// A full page of ten elements of which some were no papers still moves the
// list on to the following page, never back to the page just loaded (which
// a first page would replace, asking for it again and again).
TEST(YVPaperPagesTest, AfterAFullPageWithSkippedElementsTheNextPageFollowsIt) {
    YVPaperPages pages;
    auto first = pages.firstPage(kReal);
    fnd::Value data = papersNamed("真题", 9);
    data.mutableArray().push_back(fnd::Value("坏行"));
    ASSERT_TRUE(pages.apply(*first, data));
    ASSERT_TRUE(pages.hasMore(kReal));
    auto next = pages.nextPage(kReal);
    ASSERT_TRUE(next);
    // Counting only the nine papers kept would give 9 / 10 + 1 = 1, page 1 again; the next page
    // must be 2.
    EXPECT_EQ(next->page, 2);
}

}  // namespace
