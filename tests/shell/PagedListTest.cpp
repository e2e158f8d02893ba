// The paged list against a scripted loader whose replies the case gives in
// any order: pages from the first, "no more" by either rule, a failure in
// place of nothing (with its retry) or for two seconds over rows, stale
// replies of an earlier page or keyword dropped, and a refresh starting
// over at page one.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "platform/ui/Driver.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "shell/PagedList.h"
#include "shell/QXUScreen.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Rows are the numbers of "data"; a reply whose "data" is no list is no page.
std::optional<std::size_t> readNumbers(const ServerReply& reply, std::vector<long long>& rows) {
    const fnd::Value data = reply.data();
    if (!data.isArray()) return std::nullopt;
    for (const auto& entry : data.array()) rows.push_back(entry.integerValue());
    return data.array().size();
}

ServerAnswer pageOf(long long from, long long count) {
    fnd::Array rows;
    for (long long n = 0; n < count; ++n) rows.emplace_back(from + n);
    return ServerReply{fnd::Value(fnd::Dictionary{{"respCode", "000"}, {"data", fnd::Value(std::move(rows))}})};
}

ServerAnswer refusal(const std::string& text) {
    ServerError error;
    error.kind = ServerError::Kind::Refused;
    error.reply = fnd::Value(fnd::Dictionary{{"respCode", "500"}, {"respDesc", text}});
    return fnd::failure(error);
}

ServerAnswer lostOnTheWay() { return fnd::failure(ServerError{}); }

class PagedListTest : public qd::test::PlatformTest {
protected:
    struct Pending {
        PagedList::Ask ask;
        PagedList::Reply reply;
    };

    void make(const std::function<void(PagedList::Settings&)>& set) {
        PagedList::Settings settings;
        settings.failureText = "网络不给力啊!";
        set(settings);
        list = PagedRows<long long>::make(
            settings,
            [this](const PagedList::Ask& ask, PagedList::Reply reply) {
                asked.push_back({ask, reply});
            },
            readNumbers);
        window = std::make_shared<ui::Window>();
        screen = std::make_shared<ui::View>(window->bounds());
        table = std::make_shared<ui::TableView>(screen->bounds());
        screen->addSubview(table);
        window->addSubview(screen);
        window->makeKeyAndVisible();
        list->attach(table, screen);
        list->settled = [this] { ++settles; };
    }
    void TearDown() override {
        asked.clear();
        list.reset();
        if (window) window->setHidden(true);
        PlatformTest::TearDown();
    }
    // Answers the ask `at` (the oldest by default) with `answer`.
    void answer(const ServerAnswer& answer, std::size_t at = 0) {
        ASSERT_LT(at, asked.size());
        auto pending = asked[at];
        asked.erase(asked.begin() + static_cast<long>(at));
        pending.reply(answer);
        driver.step(1);
    }
    void refresh() {
        list->refresh();
        driver.step(1);
    }
    bool footerShown() const { return list->footer() && !list->footer()->isHidden(); }
    bool hudShows(const std::string& text) const {
        auto huds = ui::ProgressHUD::allHUDsForView(screen);
        return std::any_of(huds.begin(), huds.end(), [&](const auto& hud) { return hud->detailsLabelText() == text; });
    }

    std::shared_ptr<PagedRows<long long>> list;
    std::deque<Pending> asked;
    int settles = 0;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> screen;
    std::shared_ptr<ui::TableView> table;
    ui::Driver driver;
};

TEST_F(PagedListTest, PagesFromTheFirstUntilNoMoreComeWhileAPageOrMoreIsListed) {
    make([](auto& s) {
        s.firstPage = 1;
        s.pageSize = 3;
    });
    EXPECT_FALSE(list->loadNext()) << "no page before a first one was taken";
    refresh();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].ask.page, 1u);
    EXPECT_TRUE(list->header()->isRefreshing());
    answer(pageOf(0, 3));
    EXPECT_EQ(list->rows(), (std::vector<long long>{0, 1, 2}));
    EXPECT_FALSE(list->header()->isRefreshing());
    EXPECT_TRUE(footerShown());

    list->footer()->beginRefreshing();
    driver.step(1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].ask.page, 2u);
    EXPECT_FALSE(list->loadNext()) << "one page on its way at a time";
    answer(pageOf(3, 1));
    EXPECT_EQ(list->rows(), (std::vector<long long>{0, 1, 2, 3}));
    EXPECT_EQ(list->currentPage(), 2u);
    EXPECT_TRUE(footerShown()) << "four rows listed: more may come";
    EXPECT_FALSE(list->footer()->isRefreshing());

    ASSERT_TRUE(list->loadNext());
    answer(pageOf(0, 0));
    EXPECT_EQ(list->currentPage(), 3u) << "an empty page is still a page";
    EXPECT_TRUE(footerShown());
    EXPECT_EQ(settles, 3);

    // A refresh starts over at page one and replaces the rows.
    refresh();
    EXPECT_EQ(asked[0].ask.page, 1u);
    answer(pageOf(7, 2));
    EXPECT_EQ(list->rows(), (std::vector<long long>{7, 8}));
    EXPECT_EQ(list->currentPage(), 1u);
    EXPECT_FALSE(footerShown());
}

TEST_F(PagedListTest, NoMoreByTheLastPageComesWithAPageShortOfFull) {
    make([](auto& s) {
        s.pageSize = 2;
        s.more = PagedList::More::WhileLastPageFull;
    });
    refresh();
    EXPECT_EQ(asked[0].ask.page, 0u);
    answer(pageOf(0, 2));
    EXPECT_TRUE(footerShown());
    ASSERT_TRUE(list->loadNext());
    EXPECT_EQ(asked[0].ask.page, 1u);
    answer(pageOf(2, 1));
    EXPECT_FALSE(footerShown()) << "the last page held one of two";
}

TEST_F(PagedListTest, AFailureWithNothingShownSaysWhyInPlaceAndRetriesTheFirstPage) {
    make([](auto& s) { s.pageSize = 2; });
    const std::pair<const char*, ServerAnswer> failures[] = {
        {"服务维护中请稍后", refusal("服务维护中请稍后")},
        {"网络不给力啊!", lostOnTheWay()},
        {"网络不给力啊!", ServerAnswer(ServerReply{fnd::Value(fnd::Dictionary{{"data", "直播课"}})})},
    };
    for (const auto& [text, failure] : failures) {
        SCOPED_TRACE(text);
        list->loadFirst("词");
        answer(failure);
        EXPECT_TRUE(list->showsFailure());
        EXPECT_EQ(list->failure(), std::optional<std::string>(text));
        auto note = driver.viewOnScreenWithText(text);
        ASSERT_TRUE(note);
        if (text == failures[0].first) {
            EXPECT_FALSE(list->listKeyword()) << "no page taken";
        }
        EXPECT_FALSE(list->header()->isRefreshing());

        ASSERT_TRUE(driver.tapText(YVKongView::kRetryTitle));
        driver.step(1);
        ASSERT_EQ(asked.size(), 1u) << "the retry asks again";
        EXPECT_EQ(asked[0].ask.page, 0u);
        EXPECT_EQ(asked[0].ask.keyword, "词");
        answer(pageOf(0, 1));
        EXPECT_FALSE(list->showsFailure());
        EXPECT_EQ(list->rows(), (std::vector<long long>{0}));
        EXPECT_EQ(list->listKeyword(), std::optional<std::string>("词"));
        list->rows().clear();
    }
}

TEST_F(PagedListTest, AFailureOverRowsKeepsThemAndItsPageAndShowsItsTextForTwoSeconds) {
    make([](auto& s) { s.pageSize = 2; });
    refresh();
    answer(pageOf(0, 2));
    ASSERT_TRUE(list->loadNext());
    // A loading box the screen takes away on the reply leaves the failure's text.
    qxu::showHUDIndeterminateWithText(screen, "正在加载...");
    list->replied = [this] { qxu::hideHUDIndeterminate(screen); };
    answer(refusal("服务维护中请稍后"));
    EXPECT_EQ(list->rows(), (std::vector<long long>{0, 1}));
    EXPECT_EQ(list->currentPage(), 0u) << "the page only moves with a page taken";
    EXPECT_FALSE(list->showsFailure());
    EXPECT_TRUE(hudShows("服务维护中请稍后"));
    ASSERT_TRUE(list->loadNext());
    EXPECT_EQ(asked[0].ask.page, 1u) << "the failed page is asked again";
}

TEST_F(PagedListTest, AListWithoutANoteShowsEveryFailureForTwoSeconds) {
    make([](auto& s) { s.failureInPlace = false; });
    refresh();
    answer(refusal("评论失败"));
    EXPECT_FALSE(list->showsFailure());
    EXPECT_TRUE(hudShows("评论失败"));
}

// A screen that reads a refused or lost reply itself words it; an accepted
// reply that is no page still says the list's own wording.
TEST_F(PagedListTest, AScreenThatWordsFailuresItselfIsHeard) {
    make([](auto& s) {
        s.failureInPlace = false;
        s.failureText = "首页加载失败";
        s.failureTextOf = [](const ServerError& error) {
            return error.failed() ? std::string("连接中断") : "拒绝:" + error.respDesc();
        };
    });
    const std::pair<const char*, ServerAnswer> failures[] = {
        {"拒绝:服务维护中请稍后", refusal("服务维护中请稍后")},
        {"连接中断", lostOnTheWay()},
        {"首页加载失败", ServerAnswer(ServerReply{fnd::Value(fnd::Dictionary{{"data", "直播课"}})})},
    };
    for (const auto& [text, failure] : failures) {
        SCOPED_TRACE(text);
        refresh();
        answer(failure);
        EXPECT_EQ(list->failure(), std::optional<std::string>(text));
        EXPECT_TRUE(hudShows(text));
        driver.step(2.5);
    }
}

// A footer that loads by itself stays on show; scrolled to once no more may
// come, it asks nothing, goes back to rest and lets the screen say so.
TEST_F(PagedListTest, AFooterThatLoadsByItselfAsksNothingOnceNoMoreMayCome) {
    make([](auto& s) {
        s.firstPage = 1;
        s.pageSize = 2;
        s.more = PagedList::More::WhileLastPageFull;
        s.footerLoadsByItself = true;
    });
    int noMore = 0;
    list->noMore = [&] { ++noMore; };
    refresh();
    answer(pageOf(0, 2));
    list->footer()->beginRefreshing();
    driver.step(1);
    ASSERT_EQ(asked.size(), 1u) << "a full page: the next is asked";
    EXPECT_EQ(asked[0].ask.page, 2u);
    answer(pageOf(2, 1));
    EXPECT_TRUE(footerShown());
    EXPECT_EQ(noMore, 0);

    list->footer()->beginRefreshing();
    driver.step(1);
    EXPECT_TRUE(asked.empty()) << "the last page held one of two";
    EXPECT_FALSE(list->footer()->isRefreshing());
    EXPECT_TRUE(footerShown());
    EXPECT_EQ(noMore, 1);
    EXPECT_EQ(list->rows(), (std::vector<long long>{0, 1, 2}));
}

TEST_F(PagedListTest, StaleRepliesOfAnEarlierKeywordOrPageAreDropped) {
    make([](auto& s) { s.pageSize = 2; });
    // A slow first page of "a" answers after the first page of "b".
    list->loadFirst("a");
    list->loadFirst("b");
    ASSERT_EQ(asked.size(), 2u);
    answer(pageOf(10, 2), 1);
    answer(pageOf(90, 2), 0);
    EXPECT_EQ(list->rows(), (std::vector<long long>{10, 11}));
    EXPECT_EQ(list->listKeyword(), std::optional<std::string>("b"));
    EXPECT_EQ(settles, 1) << "the dropped reply settles nothing";

    // A next page overtaken by a refresh: its rows never join the new list.
    ASSERT_TRUE(list->loadNext());
    EXPECT_EQ(asked[0].ask.keyword, "b") << "the next page is of the list's keyword";
    refresh();
    ASSERT_EQ(asked.size(), 2u);
    answer(pageOf(0, 1), 1);
    answer(pageOf(12, 2), 0);
    EXPECT_EQ(list->rows(), (std::vector<long long>{0}));
    EXPECT_EQ(list->currentPage(), 0u);

    // A failure of a stale ask says nothing either.
    list->loadFirst("c");
    list->loadFirst("d");
    answer(lostOnTheWay(), 0);
    EXPECT_FALSE(hudShows("网络不给力啊!"));
    EXPECT_TRUE(list->isLoading());
}

TEST_F(PagedListTest, AFooterPulledWhileTheFirstPageIsOnItsWayGoesBackToRest) {
    make([](auto& s) { s.pageSize = 1; });
    refresh();
    answer(pageOf(0, 1));
    refresh();
    list->footer()->beginRefreshing();
    driver.step(1);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(list->footer()->isRefreshing());
}

}  // namespace
