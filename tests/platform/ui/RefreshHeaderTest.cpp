#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/PullRefreshHeaderView.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollAnimation.h"
#include "platform/ui/TableView.h"
#include "tests/platform/ui/ScrollTestSupport.h"

namespace {

using qd::test::Finger;
using ui::Rect;

// Twenty rows of 44 in a 320 × 400 table at the top of the screen.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    long count = 20;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) override { return count; }
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& t, const ui::IndexPath& p) override {
        return t->dequeueReusableCellWithIdentifier("row", p);
    }
};

class RefreshTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        root = std::make_shared<ui::View>(Rect{0, 0, 320, 568});
        table = std::make_shared<ui::TableView>(Rect{0, 0, 320, 400});
        table->registerClass<ui::TableViewCell>("row");
        root->addSubview(table);
    }
    void useRows(const std::shared_ptr<Rows>& rows) {
        table->setDataSource(rows);
        table->setDelegate(rows);
        table->reloadData();
        table->layoutIfNeeded();
    }
    // A finger pulls the content down by `distance` and lets go after holding still.
    void pullDown(double distance) { Finger(root).slowDrag({160, 50}, {160, 50 + distance}); }
    void pushUp(double distance) { Finger(root).slowDrag({160, 380}, {160, 380 - distance}); }

    std::shared_ptr<ui::View> root;
    std::shared_ptr<ui::TableView> table;
};

// The older header, owned as the older list screens own it: the owner is
// the table's delegate, forwards two scroll events and answers the questions.
class OldStyleOwner : public Rows, public ui::PullRefreshHeaderViewDelegate {
public:
    std::shared_ptr<ui::PullRefreshHeaderView> header;
    bool reloading = false;
    int triggered = 0;

    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& s) override {
        header->refreshScrollViewDidScroll(s);
    }
    void scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>& s, bool) override {
        header->refreshScrollViewDidEndDragging(s);
    }
    void pullRefreshTableHeaderDidTriggerRefresh(const std::shared_ptr<ui::PullRefreshHeaderView>&) override {
        ++triggered;
        reloading = true;
    }
    bool pullRefreshTableHeaderDataSourceIsLoading(const std::shared_ptr<ui::PullRefreshHeaderView>&) override {
        return reloading;
    }
};

TEST_F(RefreshTest, OlderHeaderGoesThroughPullReleaseAndLoading) {
    auto owner = std::make_shared<OldStyleOwner>();
    owner->header = std::make_shared<ui::PullRefreshHeaderView>(Rect{0, -400, 320, 400});
    owner->header->delegate = owner;
    table->addSubview(owner->header);
    owner->header->refreshLastUpdatedDate();
    EXPECT_EQ(owner->header->lastUpdatedLabel()->text().rfind("最后更新: ", 0), 0u);
    useRows(owner);
    EXPECT_EQ(owner->header->state(), ui::PullRefreshState::Normal);

    pullDown(100);  // 50 points of content after the rubber band: short of the threshold
    advance(1);
    EXPECT_EQ(owner->triggered, 0);
    EXPECT_EQ(owner->header->state(), ui::PullRefreshState::Normal);

    Finger finger(root);
    auto touch = finger.press({160, 50}, {160, 250});  // 100 points down
    EXPECT_EQ(owner->header->state(), ui::PullRefreshState::Pulling);
    EXPECT_EQ(owner->header->statusLabel()->text(), "松开即可刷新...");
    advance(0.3);
    finger.lift(touch, {160, 250});
    EXPECT_EQ(owner->triggered, 1);
    EXPECT_EQ(owner->header->state(), ui::PullRefreshState::Loading);
    EXPECT_EQ(table->contentInset().top, ui::PullRefreshHeaderView::kLoadingInset);
    advance(1);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -ui::PullRefreshHeaderView::kLoadingInset);  // held open

    pullDown(300);  // while loading, another pull triggers nothing
    advance(1);
    EXPECT_EQ(owner->triggered, 1);

    owner->reloading = false;
    owner->header->refreshScrollViewDataSourceDidFinishedLoading(table);
    advance(1);
    EXPECT_EQ(owner->header->state(), ui::PullRefreshState::Normal);
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
}

class Screen : public fnd::Object {
public:
    int headerRefreshes = 0;
    int footerRefreshes = 0;
    void refresHeaderRereshing() { ++headerRefreshes; }
    void refresFooterRereshing() { ++footerRefreshes; }
};

TEST_F(RefreshTest, NewerHeaderRunsItsActionAndHoldsTheContentUntilEnded) {
    auto rows = std::make_shared<Rows>();
    useRows(rows);
    auto screen = std::make_shared<Screen>();
    auto header = std::make_shared<ui::RefreshHeader>();
    header->setRefreshingTarget(screen, &Screen::refresHeaderRereshing);
    header->setAutomaticallyChangeAlpha(true);
    header->lastUpdatedTimeLabel()->setHidden(true);
    table->addSubview(header);
    EXPECT_EQ(header->frame(), (Rect{0, -ui::RefreshHeader::kHeight, 320, ui::RefreshHeader::kHeight}));
    EXPECT_EQ(header->alpha(), 0);

    Finger finger(root);
    auto touch = finger.press({160, 50}, {160, 104});  // 27 points after the rubber band: half the header
    EXPECT_NEAR(header->alpha(), 0.5, 0.01);
    EXPECT_EQ(header->state(), ui::RefreshState::Idle);
    finger.lift(touch, {160, 104});
    advance(1);
    EXPECT_EQ(screen->headerRefreshes, 0);

    pullDown(200);
    EXPECT_EQ(screen->headerRefreshes, 1);
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_EQ(header->stateLabel()->text(), "正在刷新数据中...");
    advance(1);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -ui::RefreshHeader::kHeight);

    header->endRefreshing();
    advance(1);
    EXPECT_EQ(header->state(), ui::RefreshState::Idle);
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(header->alpha(), 0);

    header->beginRefreshing();  // by code: the action runs and the header scrolls into view
    EXPECT_EQ(screen->headerRefreshes, 2);
    advance(1);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -ui::RefreshHeader::kHeight);
}

// A refresh started by code far down the list and answered before its
// scroll to the header has arrived: the list ends at its top, not held
// open on an idle header.
TEST_F(RefreshTest, NewerHeaderEndedWhileScrollingToItLeavesTheListAtItsTop) {
    auto rows = std::make_shared<Rows>();
    useRows(rows);
    auto header = std::make_shared<ui::RefreshHeader>();
    header->setRefreshingBlock([] {});
    table->addSubview(header);
    table->setContentOffset({0, 480});

    header->beginRefreshing();
    advance(0.1);
    ASSERT_GT(table->contentOffset().y, 0) << "still on its way up";
    header->endRefreshing();
    advance(1);
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
}

// Whatever the order of begin, end (the reply) and the opening scroll's
// frames and end, a header ended is closed at rest: no top inset, the
// content at its top, the header out of view. Each letter is one event:
// B begins by code, E ends, f lets one frame pass (the opening scroll under
// way), A lets the opening scroll finish.
TEST_F(RefreshTest, NewerHeaderEndsClosedWhateverTheOrderOfBeginEndAndItsScroll) {
    struct Order {
        std::string events;
        double startOffset;
    };
    const std::vector<Order> orders{
        {"BE", 0},      // answered before the opening scroll's first frame
        {"BfE", 0},     // answered with the header on its way into view
        {"BAE", 0},     // answered after the header came fully into view
        {"BE", 480},    // from far down, answered at once
        {"BfE", 480},   // from far down, answered on the way up
        {"BAE", 480},   // from far down, answered once it arrived
        {"EBE", 0},     // an end with nothing begun changes nothing
        {"BEBE", 0},    // begun again at once after the answer
        {"BEfBfE", 0},  // begun again while closing
        {"BABEAE", 0},  // begun again on the closing way, each scroll finished
        {"BEE", 0},     // ended twice
        {"BBE", 0},     // begun twice
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.events + " from " + std::to_string(order.startOffset));
        auto rows = std::make_shared<Rows>();
        useRows(rows);
        auto header = std::make_shared<ui::RefreshHeader>();
        int refreshes = 0;
        header->setRefreshingBlock([&refreshes] { ++refreshes; });
        header->setAutomaticallyChangeAlpha(true);
        table->addSubview(header);
        table->setContentOffset({0, order.startOffset});
        for (char event : order.events) {
            if (event == 'B') header->beginRefreshing();
            if (event == 'E') header->endRefreshing();
            if (event == 'f') advance(ui::ScrollAnimation::kFrameInterval);
            if (event == 'A') advance(1);
        }
        advance(1);
        EXPECT_GE(refreshes, 1);
        EXPECT_EQ(header->state(), ui::RefreshState::Idle);
        EXPECT_EQ(table->contentInset().top, 0);
        EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
        EXPECT_FALSE(table->isScrollAnimating());
        EXPECT_EQ(header->alpha(), 0) << "the idle header out of sight";
        header->removeFromSuperview();
    }
}

TEST_F(RefreshTest, FooterLoadsWhenPulledOrWhenTheEndComesIntoView) {
    auto rows = std::make_shared<Rows>();
    useRows(rows);  // 880 high, 400 shown: the end is at offset 480
    auto screen = std::make_shared<Screen>();
    auto footer = std::make_shared<ui::RefreshFooter>();
    footer->setRefreshingTarget(screen, &Screen::refresFooterRereshing);
    footer->automaticallyRefresh = false;
    footer->setHidden(true);
    table->addSubview(footer);

    table->setContentOffset({0, 480});
    pushUp(300);  // hidden: nothing
    advance(1);
    EXPECT_EQ(screen->footerRefreshes, 0);

    footer->setHidden(false);
    EXPECT_EQ(footer->frame().minY(), 880);
    pushUp(40);  // 20 past the end after the rubber band: not enough
    advance(1);
    EXPECT_EQ(screen->footerRefreshes, 0);
    pushUp(200);
    EXPECT_EQ(screen->footerRefreshes, 1);
    EXPECT_EQ(table->contentInset().bottom, ui::RefreshFooter::kHeight);
    footer->endRefreshingWithNoMoreData();
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_EQ(footer->stateLabel()->text(), "已经全部加载完毕");
    pushUp(200);
    EXPECT_EQ(screen->footerRefreshes, 1);

    footer->resetNoMoreData();
    footer->automaticallyRefresh = true;
    table->setContentOffset({0, 0});
    Finger(root).flick({160, 380}, {160, 100});  // the deceleration reaches the end
    advance(3);
    EXPECT_EQ(screen->footerRefreshes, 2);
}

// A list with nothing more to give ends the footer at once: the same drag
// moving on at the end must not begin it again at every move (a toast or a
// request each time); a new drag, or rows that came, may.
TEST_F(RefreshTest, AFooterBeginsByItselfOnceADragUnlessRowsCame) {
    auto rows = std::make_shared<Rows>();
    useRows(rows);  // the end is at offset 480
    auto screen = std::make_shared<Screen>();
    auto footer = std::make_shared<ui::RefreshFooter>();
    table->addSubview(footer);
    footer->setRefreshingBlock([&] {
        ++screen->footerRefreshes;
        footer->endRefreshing();
    });
    table->setContentOffset({0, 400});
    Finger finger(root);
    auto touch = finger.press({160, 390}, {160, 150}, 12);  // 80 to the end, then 160 on past it
    EXPECT_EQ(screen->footerRefreshes, 1) << "one drag, one begin";

    rows->count = 30;  // a page came meanwhile: the end is at offset 920 now
    table->reloadData();
    table->layoutIfNeeded();
    finger.moveOn(touch, {160, 150}, {160, -150}, 12);
    EXPECT_EQ(screen->footerRefreshes, 2) << "new rows: the end may ask again";
    finger.lift(touch, {160, -150});
    advance(3);

    table->setContentOffset({0, 920});
    pushUp(200);
    EXPECT_EQ(screen->footerRefreshes, 3) << "a new drag";
}

// A list screen adds its footer before the first page arrives; the rows
// that come later must push it down, or it lies over the first row and
// takes the touches meant for it.
TEST_F(RefreshTest, FooterFollowsRowsThatArriveWithoutAScroll) {
    auto rows = std::make_shared<Rows>();
    rows->count = 0;
    useRows(rows);
    auto footer = std::make_shared<ui::RefreshFooter>();
    table->addSubview(footer);
    ASSERT_EQ(footer->frame().minY(), 0);

    rows->count = 20;
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(footer->frame().minY(), 880);
    auto hit = root->hitTest({160, 10}, nullptr);
    ASSERT_TRUE(hit);
    EXPECT_NE(hit, footer);
    EXPECT_FALSE(hit->isDescendantOfView(footer.get()));
}

}  // namespace
