// The category tree screens of the practice, the timed tests and the
// exam-point lessons, told once:
// top-level categories as section headers, their children as rows and the
// children's children as tiles stacked in their parent's row; a header or
// row tile folds and unfolds, and every run button opens a run over the
// leaves below its category. The tree is loaded again each time the screen
// is about to appear, so the figures are fresh after a run; a tree that
// lands after a later one was taken is older and dropped.
//
// A reply whose "respCode" is not success, or whose "data" is no list, is
// shown as an error (the server's text when it gives one) and the previous
// tree stays (a screen may read replies its own way); so does a transport
// failure. A reading dropped because its login session ended takes its
// "加载中..." down and says nothing (a reading asked since keeps its own).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ReadingOrder.h"
#include "core/ServerAnswer.h"
#include "platform/foundation/Value.h"
#include "platform/net/Error.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "questions/trees/YVCategoryFolds.h"
#include "questions/trees/YVCategoryReply.h"
#include "questions/trees/YVCategoryTile.h"
#include "questions/trees/YVCategoryTree.h"
#include "questions/trees/YVCategoryTreeTable.h"

class YVCategoryTreeViewController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
public:
    std::weak_ptr<ui::TableView> table;
    std::vector<YVXingCeCategoryPtr> bigArray;
    // Unfolded categories, kept across reloads and runs for the life of the screen.
    YVCategoryFolds open;
    std::string categoryId;
    std::string categoryName;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Loads the tree from the server.
    void loadTree();
    // A tree reply (success or refusal) and a transport failure.
    void treeArrived(const ReadingOrder::Ticket& sent, const ServerAnswer& answer);
    std::vector<YVXingCeCategoryPtr> createArrayForSelfTable(const std::vector<YVXingCeCategoryPtr>& flat) const;

    // Taps: a header tile, a row tile and a run button; each sender's tag is its category's id.
    void sectionClick(const std::shared_ptr<ui::View>& sender);
    void cateCellRowClick(const std::shared_ptr<ui::View>& sender);
    virtual void gotoDetail(const std::shared_ptr<ui::View>& sender);

    long numberOfSectionsInTableView(const std::shared_ptr<ui::TableView>& tableView) override;
    long tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;
    double tableView_heightForHeaderInSection(const Table& tableView, long section) override;
    ui::ViewPtr tableView_viewForHeaderInSection(const Table& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;
    // Section headers scroll away with the content instead of sticking.
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;

    static void outlets(ui::OutletTable<YVCategoryTreeViewController>& outletTable);

protected:
    using Lines = YVCategoryTreeTable::Lines;

    virtual YVCategoryTree::Kind kind() const = 0;
    virtual std::string treePath() const = 0;
    virtual std::string failureText() const = 0;
    virtual std::string tileNibName() const = 0;
    virtual bool loadingBlocksTouches() const = 0;
    virtual Lines lines() const = 0;
    // Hands the run over to its screen.
    virtual void openRun(const YVCategoryTree::Run& run) = 0;
    // The height of a header, a row and a stacked tile.
    virtual double tileHeight() const { return YVCategoryTile::kHeight; }
    // How far the table's top inset follows the scroll offset up.
    virtual double insetLimit() const { return tileHeight(); }
    // The nodes of a reply, or the message shown instead of a new tree.
    virtual YVCategoryReply::Nodes nodesOfReply(const ServerAnswer& answer) const;

private:
    // The drawing of the tree as it stands, its taps bound to this screen.
    YVCategoryTreeTable drawing();

    // A load's "加载中..." shows and the screen has not gone since.
    bool loading_ = false;
    // The back swipe this screen turned off while it shows.
    std::weak_ptr<ui::PanGestureRecognizer> swipeTurnedOff_;
    ReadingOrder readings_;
    // The tree reading sent last.
    std::uint64_t latestLoad_ = 0;
};
