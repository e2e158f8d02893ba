// The paging of the news lists and the comment list: the loading row after a
// full page, one request in flight, empty and failed pages keeping the list,
// and a refresh that no late page can spoil.
#include <gtest/gtest.h>

#include <string>

#include "account/news/YVListPaging.h"

namespace {

fnd::Array page(int count, int first = 0) {
    fnd::Array records;
    for (int i = 0; i < count; ++i) records.push_back(fnd::Value(std::to_string(first + i)));
    return records;
}

// A 10-record page 1 counts as full, so rowCount is the records plus one loading row at index 10.
// Page 2 brings 3 records, fewer than 10, which ends haveMore. The row then goes, and rowCount
// equals the 13 records.
TEST(YVListPagingTest, AFullPageShowsTheLoadingRowWhichAsksTheNextPageOnce) {
    YVListPaging paging;
    auto first = paging.restart();
    EXPECT_EQ(first.page, 1u);
    // next() yields an ask only when no page is in flight. Here restart()'s page 1 is still out,
    // so it yields nothing.
    EXPECT_FALSE(paging.next()) << "page 1 is in flight";
    ASSERT_TRUE(paging.received(first, page(10)));
    EXPECT_EQ(paging.rowCount(), 11);
    EXPECT_TRUE(paging.isLoadingRow(10));

    auto second = paging.next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->page, 2u);
    EXPECT_FALSE(paging.next()) << "the loading row shown again asks nothing while page 2 is on its way";
    ASSERT_TRUE(paging.received(*second, page(3, 10)));
    EXPECT_EQ(paging.records().size(), 13u);
    EXPECT_FALSE(paging.haveMore());
    EXPECT_EQ(paging.rowCount(), 13);
}

// Only the first page's size sets haveMore. With 9 records there is no row, with 10 there is a
// row, and with 0 rowCount is 0. So rowCount is always the records plus one exactly when haveMore.
TEST(YVListPagingTest, FirstPagesDecideTheLoadingRow) {
    struct Case {
        int count;
        bool haveMore;
    };
    for (const Case& c : {Case{9, false}, Case{10, true}, Case{0, false}}) {
        YVListPaging paging;
        ASSERT_TRUE(paging.received(paging.restart(), page(c.count)));
        EXPECT_EQ(paging.haveMore(), c.haveMore) << c.count;
        EXPECT_EQ(paging.rowCount(), c.count + (c.haveMore ? 1 : 0));
    }
}

// An empty page 2 and a failed page 2 (ended) both clear loading and keep the 10 records and the
// row. Page 2 can then be asked once more. Its 4 records bring the list to 14 and end haveMore.
TEST(YVListPagingTest, EmptyOrFailedPagesKeepTheListAndTheRowWhichAsksAgainWhenMadeAnew) {
    for (bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "failed page 2" : "empty page 2");
        YVListPaging paging;
        ASSERT_TRUE(paging.received(paging.restart(), page(10)));
        auto second = paging.next();
        ASSERT_TRUE(second);
        if (failed) paging.ended(*second);
        else ASSERT_TRUE(paging.received(*second, {}));
        EXPECT_FALSE(paging.loading());
        EXPECT_EQ(paging.records().size(), 10u);
        EXPECT_EQ(paging.rowCount(), 11) << "the loading row stays";
        // Inside withoutAsking, next() yields no ask even though nothing is in flight. Once
        // outside, the same call asks page 2.
        paging.withoutAsking([&] { EXPECT_FALSE(paging.next()) << "made again by the reload that ends the refresh"; });

        auto again = paging.next();
        ASSERT_TRUE(again) << "made anew, the loading row asks the same page again";
        EXPECT_EQ(again->page, 2u);
        EXPECT_FALSE(paging.next()) << "once, while that request is on its way";
        ASSERT_TRUE(paging.received(*again, page(4, 10)));
        EXPECT_EQ(paging.records().size(), 14u);
        EXPECT_FALSE(paging.haveMore());
    }
}

// Page 3 is asked and then restart() begins a new list before page 3 answers. The refresh's page
// replaces everything with "100".."109".
TEST(YVListPagingTest, ARefreshEmptiesTheListAndALatePageIsDropped) {
    YVListPaging paging;
    ASSERT_TRUE(paging.received(paging.restart(), page(10)));
    ASSERT_TRUE(paging.received(*paging.next(), page(10, 10)));
    auto third = paging.next();
    auto refresh = paging.restart();
    ASSERT_TRUE(paging.received(refresh, page(10, 100)));
    // received() returns false for an ask made before the latest restart, and it leaves the
    // records untouched.
    EXPECT_FALSE(paging.received(*third, page(10, 20))) << "page 3 of the old list arrives late";
    ASSERT_EQ(paging.records().size(), 10u);
    EXPECT_EQ(paging.records().front().stringValue(), "100");
}

}  // namespace
