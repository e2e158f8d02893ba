// The paged list against a scripted loader whose replies the case gives in
// any order: pages from the first, "no more" by either rule, a failure in
// place of nothing (with its retry) or for two seconds over rows, stale
// replies of an earlier page or keyword dropped, a refresh starting over at
// page one, and what a load-more row or a footer asks by itself after a
// failure (nothing until the candidate asks or it left the view).
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "platform/foundation/Dispatch.h"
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

// A table's rows as a screen with a load-more row shows them: the list's
// rows, then that row while more may come, which asks as the table draws it.
class LoadMoreRows : public ui::TableViewDataSource {
public:
    explicit LoadMoreRows(PagedList& list) : list_(list) {}

    long tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) override {
        return static_cast<long>(list_.rowCount()) + (list_.offersMore() ? 1 : 0);
    }
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& table,
                                                         const ui::IndexPath& at) override {
        if (at.row == static_cast<long>(list_.rowCount())) list_.loadNextAsRowShows(table, at);
        return std::make_shared<ui::TableViewCell>();
    }

private:
    PagedList& list_;
};

// The list's rows alone: a list whose way on is its footer.
class RowsOnly : public ui::TableViewDataSource {
public:
    explicit RowsOnly(PagedList& list) : list_(list) {}

    long tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) override {
        return static_cast<long>(list_.rowCount());
    }
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr&, const ui::IndexPath&) override {
        return std::make_shared<ui::TableViewCell>();
    }

private:
    PagedList& list_;
};

class PagedListTest : public qd::test::PlatformTest {
protected:
    struct Pending {
        PagedList::Ask ask;
        PagedList::Reply reply;
    };

    void make(const std::function<void(PagedList::Settings&)>& set) {
        if (window) window->setHidden(true);
        asked.clear();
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
        rows.reset();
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
    long hudsShowing(const std::string& text) const {
        auto huds = ui::ProgressHUD::allHUDsForView(screen);
        return std::count_if(huds.begin(), huds.end(),
                             [&](const auto& hud) { return hud->detailsLabelText() == text; });
    }
    bool hudShows(const std::string& text) const { return hudsShowing(text) > 0; }
    // The table shows the list's rows and a load-more row that asks as it is drawn.
    void showLoadMoreRow() {
        rows = std::make_shared<LoadMoreRows>(*list);
        table->setDataSource(rows);
    }
    void showRowsOnly() {
        rows = std::make_shared<RowsOnly>(*list);
        table->setDataSource(rows);
    }
    // A list whose footer loads by itself, its first page of twenty rows shown.
    void footerListShowingAFullPage() {
        make([](auto& s) {
            s.firstPage = 1;
            s.pageSize = 20;
            s.more = PagedList::More::WhileLastPageFull;
            s.footerLoadsByItself = true;
        });
        showRowsOnly();
        refresh();
        answer(pageOf(0, 20));
    }
    // A list whose load-more row asks as it is drawn, its first page of twenty
    // rows shown and scrolled to their end, where the row asked page 2.
    void loadMoreListAtTheEndOfAFullPage() {
        make([](auto& s) {
            s.firstPage = 1;
            s.pageSize = 20;
            s.more = PagedList::More::WhileLastPageFull;
            s.footer = false;
        });
        showLoadMoreRow();
        refresh();
        answer(pageOf(0, 20));
        scrollTo(0);
    }
    // Scrolls the table by code so that its bottom is `above` points above the end of the content.
    void scrollTo(double above) {
        table->setContentOffset({0, std::max(0.0, table->contentSize().height - table->bounds().height() - above)});
        table->layoutIfNeeded();
    }
    // A finger moves the content up by `distance` in the table's middle, rests and lifts.
    void dragUp(double distance) {
        driver.dragAndRest({160, 400}, {160, 400 - distance}, 10, 0.016, 0.2);
        driver.step(1);
    }

    std::shared_ptr<PagedRows<long long>> list;
    std::deque<Pending> asked;
    int settles = 0;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> screen;
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::TableViewDataSource> rows;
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

// After a page that did not come, the load-more row drawn again (by the
// reload that settles the reply, by any reload, by a scroll that keeps it in
// view) asks nothing; scrolled out of view and back it asks once more.
TEST_F(PagedListTest, ALoadMoreRowAsksNothingAfterAFailureUntilItLeftTheViewAndCameBack) {
    loadMoreListAtTheEndOfAFullPage();
    ASSERT_EQ(asked.size(), 1u) << "drawn at the end of the rows, the row asks the next page";
    EXPECT_EQ(asked[0].ask.page, 2u);

    answer(refusal("服务维护中请稍后"));
    EXPECT_TRUE(asked.empty()) << "drawn again by the reload that settled the refusal";
    EXPECT_EQ(hudsShowing("服务维护中请稍后"), 1);
    EXPECT_EQ(list->rows().size(), 20u) << "the rows stay";
    const int settled = settles;
    table->reloadData();
    table->layoutIfNeeded();
    scrollTo(20);
    scrollTo(0);
    driver.step(1);
    EXPECT_TRUE(asked.empty()) << "a reload, or a scroll that keeps the row in view, is no coming back";
    EXPECT_EQ(settles, settled) << "the text is said once";

    scrollTo(200);
    EXPECT_TRUE(asked.empty());
    scrollTo(0);
    ASSERT_EQ(asked.size(), 1u) << "scrolled away and back, the row asks again";
    EXPECT_EQ(asked[0].ask.page, 2u);
    answer(pageOf(20, 20));
    EXPECT_EQ(list->rows().size(), 40u);

    // Scrolled away while its page is on the way: back in view, it is anew.
    scrollTo(0);
    ASSERT_EQ(asked.size(), 1u);
    scrollTo(200);
    answer(lostOnTheWay());
    scrollTo(0);
    ASSERT_EQ(asked.size(), 1u) << "the row came back into view after the failure";
    EXPECT_EQ(asked[0].ask.page, 3u);
}

// What the candidate does asks whatever came before, and a page that comes
// lets the row ask by itself again.
TEST_F(PagedListTest, AfterAFailureTheCandidateAsksAndAPageThatComesLetsTheRowAskAgain) {
    struct Case {
        const char* act;
        std::function<void(PagedList&)> ask;
        std::uint64_t page;
    };
    const Case cases[] = {
        {"the header pulled", [](PagedList& l) { l.refresh(); }, 1},
        {"the next page asked", [](PagedList& l) { l.loadNext(); }, 2},
        {"the footer pulled", [](PagedList& l) { l.pullFooter(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        loadMoreListAtTheEndOfAFullPage();
        answer(lostOnTheWay());
        ASSERT_TRUE(asked.empty());

        c.ask(*list);
        driver.step(1);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].ask.page, c.page);
        answer(pageOf(0, 20));
        scrollTo(0);
        EXPECT_EQ(asked.size(), 1u) << "a page came: the row drawn at the end asks by itself";
    }
}

// A footer that loads by itself begins again under any drag that shows the
// end; after a failure it begins only when pulled its whole height and let
// go, or once it has been scrolled away and comes back.
TEST_F(PagedListTest, AFooterThatLoadsByItselfWaitsAfterAFailureForAPullOrAComingBack) {
    footerListShowingAFullPage();

    scrollTo(20);
    dragUp(40);
    ASSERT_EQ(asked.size(), 1u) << "the end came into view under the drag: the footer began by itself";
    EXPECT_EQ(asked[0].ask.page, 2u);
    answer(refusal("服务维护中请稍后"));
    EXPECT_FALSE(list->footer()->isRefreshing());
    EXPECT_EQ(hudsShowing("服务维护中请稍后"), 1);
    const int settled = settles;
    driver.step(2);  // the text, which takes touches, has gone

    scrollTo(20);
    dragUp(40);
    EXPECT_TRUE(asked.empty()) << "a drag that shows the end again asks nothing";
    EXPECT_EQ(settles, settled);

    dragUp(300);
    ASSERT_EQ(asked.size(), 1u) << "pulled past its height and let go: the candidate's pull";
    answer(refusal("服务维护中请稍后"));
    driver.step(2);

    scrollTo(30);
    dragUp(40);
    EXPECT_TRUE(asked.empty()) << "less than its height away is not away";
    scrollTo(100);
    dragUp(120);
    ASSERT_EQ(asked.size(), 1u) << "scrolled away and back, it begins by itself again";
    answer(pageOf(20, 20));
    EXPECT_EQ(list->rows().size(), 40u);
}

// A reply that comes while the drag that began the footer is still on: the
// rest of that drag pulling past the footer's height is no pull of the candidate.
TEST_F(PagedListTest, TheDragUnderWayWhenAPageFailsIsNoPull) {
    footerListShowingAFullPage();
    scrollTo(0);
    // The refusal lands a few moves into the drag.
    fnd::dispatchAfter(0.05, list, [this] {
        ASSERT_EQ(asked.size(), 1u);
        auto pending = asked.front();
        asked.pop_front();
        pending.reply(refusal("服务维护中请稍后"));
    });
    dragUp(300);
    EXPECT_TRUE(asked.empty()) << "the footer was pulled past its height by the drag that began it";
    EXPECT_EQ(list->failure(), std::optional<std::string>("服务维护中请稍后"));
    driver.step(2);  // the refusal's text, which takes touches, has gone
    dragUp(300);
    EXPECT_EQ(asked.size(), 1u) << "a drag of its own is the candidate's pull";
}

}  // namespace
