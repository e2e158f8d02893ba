// The older pull-to-refresh table as the older list screens use it: one
// reload per completed pull until the owner says it is done, no reload of a
// table whose pulling is off, one header however often it is asked for.
#include "shell/MyTableView.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ScrollTestSupport.h"

namespace {

// Serves 20 rows and forwards scroll and end-of-drag events to the table's own handlers, through
// which a pull reaches the refresh header. It counts reload requests and cell requests.
class Owner : public MyTableViewDelegate, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::shared_ptr<MyTableView> table;
    int loads = 0;
    int cellRequests = 0;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) override { return 20; }
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& t, const ui::IndexPath& p) override {
        ++cellRequests;
        return t->dequeueReusableCellWithIdentifier("row", p);
    }
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& s) override { table->myScrollViewDidScroll(s); }
    void scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>& s, bool decelerate) override {
        table->myScrollViewDidEndDragging(s, decelerate);
    }
    void myTableViewLoadDataAgain() override { ++loads; }
};

// An owner that does not answer the reload question.
class SilentOwner : public MyTableViewDelegate {};

class MyTableViewTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        root = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 568});
        owner = std::make_shared<Owner>();
        // The owner keeps the table so it can forward events, and the table keeps the owner as its
        // myTable_delegate.
        owner->table = table = std::make_shared<MyTableView>(ui::Rect{0, 0, 320, 400});
        table->registerClass<ui::TableViewCell>("row");
        table->setDataSource(owner);
        table->setDelegate(owner);
        table->myTable_delegate = owner;
        root->addSubview(table);
        table->reloadData();
        table->layoutIfNeeded();
    }
    // A slow drag straight down from y=50 in the root, where the table starts at the top.
    void pullDown(double distance) { qd::test::Finger(root).slowDrag({160, 50}, {160, 50 + distance}); }

    std::shared_ptr<ui::View> root;
    std::shared_ptr<Owner> owner;
    std::shared_ptr<MyTableView> table;
};

TEST_F(MyTableViewTest, APullReloadsOnceUntilTheOwnerIsDone) {
    table->setfreshHeaderView(true);
    ASSERT_NE(table->refreshHeaderView(), nullptr);
    // The header sits just above the content: as wide as the table, 400 high, at y -400.
    EXPECT_EQ(table->refreshHeaderView()->frame(), ui::Rect(0, -400, 320, 400));

    // The first pull asks for one load and leaves the table reloading; a second pull while it is
    // reloading asks nothing more.
    pullDown(300);
    advance(1);
    EXPECT_EQ(owner->loads, 1);
    EXPECT_TRUE(table->reloading());
    pullDown(300);
    advance(1);
    EXPECT_EQ(owner->loads, 1);

    // Done ends reloading and puts the header back to Normal, after which a pull loads again.
    table->doneLoadingTableViewData();
    advance(1);
    EXPECT_FALSE(table->reloading());
    EXPECT_EQ(table->refreshHeaderView()->state(), ui::PullRefreshState::Normal);
    pullDown(300);
    advance(1);
    EXPECT_EQ(owner->loads, 2);
}

// With pulling switched off the header object is kept, but a pull asks nothing and done asks no
// cells. Once pulling is back on, done reloads the table.
TEST_F(MyTableViewTest, PullingSwitchedOffTriggersNothingAndDoneDoesNotReload) {
    table->setfreshHeaderView(true);
    table->setfreshHeaderView(false);
    EXPECT_NE(table->refreshHeaderView(), nullptr);  // kept
    pullDown(300);
    advance(1);
    EXPECT_EQ(owner->loads, 0);
    int before = owner->cellRequests;
    table->doneLoadingTableViewData();
    table->layoutIfNeeded();
    EXPECT_EQ(owner->cellRequests, before);

    table->setfreshHeaderView(true);
    table->doneLoadingTableViewData();
    table->layoutIfNeeded();
    EXPECT_GT(owner->cellRequests, before);  // a table that refreshes is reloaded
}

TEST_F(MyTableViewTest, AskingTwiceKeepsOneHeaderAndASilentOwnerLeavesTheTableReloading) {
    table->setfreshHeaderView(true);
    auto header = table->refreshHeaderView();
    // Asking again keeps the same header, and only one PullRefreshHeaderView is among the
    // subviews.
    table->setfreshHeaderView(true);
    EXPECT_EQ(table->refreshHeaderView(), header);
    int headers = 0;
    for (const auto& view : table->subviews())
        headers += std::dynamic_pointer_cast<ui::PullRefreshHeaderView>(view) != nullptr;
    EXPECT_EQ(headers, 1);

    auto silent = std::make_shared<SilentOwner>();
    table->myTable_delegate = silent;
    // With an owner that does not answer the reload, the table still counts as reloading until
    // done is called.
    table->reloadTableViewDataSource();
    EXPECT_TRUE(table->reloading());
    table->doneLoadingTableViewData();
    EXPECT_FALSE(table->reloading());
}

}  // namespace
