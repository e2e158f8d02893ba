/*
 * Shows a category tree in a table: each top-level category is a section header, its children are
 * rows, and an unfolded row stacks its own children as tiles inside the same cell. Every
 * appearance fetches the tree again from treePath(); a good reply is read by nodesOfReply, shaped
 * by createArrayForSelfTable and stored in bigArray. Taps on headers and rows flip the fold state
 * kept in `open` and reload the whole table, while a tile's run button opens the run for its
 * category id. loading_ ties the status overlay to this screen so a late reply cannot touch it.
 */
#include "practice/trees/YVCategoryTreeViewController.h"

#include <utility>

#include "core/ServerRequest.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "practice/trees/YVCategoryReply.h"
#include "shell/HexColor.h"
#include "shell/UITableViewCellAdditions.h"

QD_REGISTER_OUTLETS(YVCategoryTreeViewController);

namespace {

// Icons by level and fold state: open and closed for the top and middle levels, one icon for the
// leaf level.
constexpr const char* kTopOpen = "content_分级一级开.png";
constexpr const char* kTopClosed = "content_分级一级关.png";
constexpr const char* kBranchOpen = "content_分级二级开.png";
constexpr const char* kBranchClosed = "content_分级二级关.png";
constexpr const char* kLeaf = "content_分级三级.png";

// Category ids are compared as integers; tile tags, button tags and fold keys all use this value.
long long idOf(const YVXingCeCategory& node) { return node.id1.integerValue(); }

}  // namespace

void YVCategoryTreeViewController::outlets(ui::OutletTable<YVCategoryTreeViewController>& outletTable) {
    outletTable.outlet("table", &YVCategoryTreeViewController::table);
}

void YVCategoryTreeViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto tableView = table.lock();
    if (!tableView) return;
    // The screen is its own data source and delegate; an unbound table outlet leaves the table
    // unset.
    auto screen = std::static_pointer_cast<YVCategoryTreeViewController>(shared_from_this());
    tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(screen));
    tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(screen));
}

void YVCategoryTreeViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The tree is fetched on every appearance, not only the first.
    loadTree();
}

void YVCategoryTreeViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    auto navigation = navigationController();
    // The navigation's swipe-back is turned off while the tree is shown and the gesture is
    // remembered weakly, so only that gesture is turned back on when the screen goes.
    auto gesture = navigation ? navigation->interactivePopGestureRecognizer() : nullptr;
    if (!gesture) return;
    gesture->setEnabled(false);
    swipeTurnedOff_ = gesture;
}

void YVCategoryTreeViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Popped, the screen is off the stack already: the gesture is the one turned off.
    if (auto gesture = swipeTurnedOff_.lock()) gesture->setEnabled(true);
    swipeTurnedOff_.reset();
    // The load's status goes with the screen; its late reply leaves the next screen's status alone.
    if (loading_) ui::StatusHUD::dismiss();
    loading_ = false;
}

void YVCategoryTreeViewController::loadTree() {
    loading_ = true;
    ui::StatusHUD::showWithStatus(
        "加载中...", loadingBlocksTouches() ? ui::StatusHUD::MaskType::Clear : ui::StatusHUD::MaskType::None);
    ServerRequest{treePath(), fnd::Dictionary{}, ServerRequest::Road::OldStyle, ServerRequest::Data::Array}.send(
        this, &YVCategoryTreeViewController::treeArrived);
}

void YVCategoryTreeViewController::treeArrived(const ServerAnswer& answer) {
    // std::exchange both reads and clears the flag: a reply after the screen disappeared finds
    // false and shows no status at all.
    const bool shown = std::exchange(loading_, false);
    if (!hasReply(answer)) {
        if (shown) ui::StatusHUD::showErrorWithStatus(failureText());
        return;
    }
    auto nodes = nodesOfReply(answer);
    if (!nodes) {
        if (shown) ui::StatusHUD::showErrorWithStatus(nodes.error());
        return;
    }
    if (shown) ui::StatusHUD::dismiss();
    // bigArray is replaced only by a good reply; any failure keeps the earlier tree on screen.
    bigArray = createArrayForSelfTable(*nodes);
    if (auto tableView = table.lock()) tableView->reloadData();
}

YVCategoryReply::Nodes YVCategoryTreeViewController::nodesOfReply(const ServerAnswer& answer) const {
    return YVCategoryReply::nodesOf(answer);
}

std::vector<YVXingCeCategoryPtr> YVCategoryTreeViewController::createArrayForSelfTable(
    const std::vector<YVXingCeCategoryPtr>& flat) const {
    // The flat node list becomes the nested tree according to this screen's kind().
    return YVCategoryTree::build(flat, kind());
}

// ---- taps ---------------------------------------------------------------------

void YVCategoryTreeViewController::sectionClick(const std::shared_ptr<ui::View>& sender) {
    if (!sender) return;
    // The header tile's tag is its category id; the top category with that id flips, then the
    // whole table reloads.
    for (const auto& top : bigArray) {
        if (idOf(*top) == sender->tag) open.flipSection(*top);
    }
    if (auto tableView = table.lock()) tableView->reloadData();
}

void YVCategoryTreeViewController::cateCellRowClick(const std::shared_ptr<ui::View>& sender) {
    if (!sender) return;
    // The tag is the row's category id; flipping it folds or unfolds that row's stacked children.
    open.flip(sender->tag);
    if (auto tableView = table.lock()) tableView->reloadData();
}

void YVCategoryTreeViewController::gotoDetail(const std::shared_ptr<ui::View>& sender) {
    if (!sender) return;
    // categoryId follows the tag even when runFor finds no category; categoryName then keeps its
    // previous value.
    categoryId = fnd::format("%ld", sender->tag);
    auto run = YVCategoryTree::runFor(bigArray, sender->tag);
    if (run.found) categoryName = run.categoryName;
    openRun(run);
}

// ---- table ----------------------------------------------------------------------

long YVCategoryTreeViewController::numberOfSectionsInTableView(const std::shared_ptr<ui::TableView>&) {
    return static_cast<long>(bigArray.size());
}

long YVCategoryTreeViewController::tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                                   long section) {
    if (section < 0 || static_cast<std::size_t>(section) >= bigArray.size()) return 0;
    const auto& top = bigArray[static_cast<std::size_t>(section)];
    // A folded top category shows no rows.
    return open.isOpen(idOf(*top)) ? static_cast<long>(top->childArray.size()) : 0;
}

// Null for any section or row out of range; the pointer points into bigArray and lives only until
// bigArray is replaced.
const YVXingCeCategoryPtr* YVCategoryTreeViewController::rowNode(long section, long row) const {
    if (section < 0 || static_cast<std::size_t>(section) >= bigArray.size()) return nullptr;
    const auto& children = bigArray[static_cast<std::size_t>(section)]->childArray;
    if (row < 0 || static_cast<std::size_t>(row) >= children.size()) return nullptr;
    return &children[static_cast<std::size_t>(row)];
}

double YVCategoryTreeViewController::tableView_heightForRowAtIndexPath(const Table&, const ui::IndexPath& indexPath) {
    const auto* node = rowNode(indexPath.section, indexPath.row);
    if (!node || !open.isOpen(idOf(**node))) return tileHeight();
    // An unfolded row holds itself plus its stacked children: with tileHeight 60 and 3 children
    // the row is 60 × 4 = 240.
    return tileHeight() * static_cast<double>(1 + (*node)->childArray.size());
}

double YVCategoryTreeViewController::tableView_heightForHeaderInSection(const Table&, long) { return tileHeight(); }

YVCategoryTilePtr YVCategoryTreeViewController::makeTile(const YVXingCeCategoryPtr& node, double y) {
    auto tile = YVCategoryTile::loadFromNib(tileNibName());
    // A nib that fails to load gives no tile, and each caller then skips it.
    if (!tile) return nullptr;
    tile->setFrame({0, y, ui::Screen::mainScreen().bounds().size.width, tileHeight()});
    tile->setValueWithYVXingCeCategory(*node);
    // The tag carries the category id back to sectionClick, cateCellRowClick and gotoDetail.
    tile->tag = static_cast<long>(idOf(*node));
    // Scripts and tests find a category and its run button by the category's id.
    tile->accessibilityIdentifier = fnd::format("category.%ld", tile->tag);
    if (auto button = tile->runButton()) {
        button->tag = tile->tag;
        // The run button keeps the node it belongs to.
        button->detail = node;
        button->accessibilityIdentifier = fnd::format("categoryRun.%ld", tile->tag);
        button->addTarget(std::static_pointer_cast<YVCategoryTreeViewController>(shared_from_this()),
                          &YVCategoryTreeViewController::gotoDetail, ui::ControlEvent::TouchUpInside);
    }
    return tile;
}

ui::ViewPtr YVCategoryTreeViewController::tableView_viewForHeaderInSection(const Table&, long section) {
    if (section < 0 || static_cast<std::size_t>(section) >= bigArray.size()) return nullptr;
    const auto& top = bigArray[static_cast<std::size_t>(section)];
    auto tile = makeTile(top, 0);
    if (!tile) return nullptr;
    tile->addTarget(std::static_pointer_cast<YVCategoryTreeViewController>(shared_from_this()),
                    &YVCategoryTreeViewController::sectionClick, ui::ControlEvent::TouchUpInside);
    // A top-level category keeps the top-level icons and lines whether or not it has children.
    if (open.isOpen(idOf(*top))) {
        tile->SetWithImageName(kTopOpen, true, false);
        // An unfolded header gets a lower line only when lines() supplies one.
        if (auto lower = lines().unfoldedHeaderLower) tile->placeLowerLine(*lower);
    } else {
        tile->SetWithImageName(kTopClosed, true, true);
        tile->setBottomShown(true);
    }
    return tile;
}

ui::TableViewCellPtr YVCategoryTreeViewController::tableView_cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
    auto cell = cellWithTableView(tableView);
    auto content = cell->contentView();
    // A reused cell still holds the previous row's tiles; they are removed from a copy of the
    // subview list, since removal changes the live list.
    for (const auto& view : std::vector<ui::ViewPtr>(content->subviews())) {
        if (std::dynamic_pointer_cast<YVCategoryTile>(view)) view->removeFromSuperview();
    }
    const auto* node = rowNode(indexPath.section, indexPath.row);
    if (!node) return cell;
    auto tile = makeTile(*node, 0);
    if (!tile) return cell;
    content->addSubview(tile);
    tile->addTarget(std::static_pointer_cast<YVCategoryTreeViewController>(shared_from_this()),
                    &YVCategoryTreeViewController::cateCellRowClick, ui::ControlEvent::TouchUpInside);

    const auto& row = **node;
    // The last row of its section: with 3 rows, row 2 is last.
    const bool lastRow = indexPath.row + 1 == tableView_numberOfRowsInSection(tableView, indexPath.section);
    const bool unfolded = open.isOpen(idOf(row));
    // The bottom image closes the section only when nothing unfolds below this last row.
    if (lastRow && (!row.hasChildren() || !unfolded)) tile->setBottomShown(true);
    const Lines placement = lines();
    if (!row.hasChildren()) {
        tile->SetWithImageName(kLeaf, false, true);
        tile->placeLines(placement.leafUpper, placement.leafLower);
    } else {
        tile->SetWithImageName(unfolded ? kBranchOpen : kBranchClosed, false, !unfolded && lastRow);
        if (placement.branch) tile->placeLines(placement.branch->first, placement.branch->second);
        // The stacked children are drawn inside this cell, matching the taller height from
        // tableView_heightForRowAtIndexPath.
        if (unfolded) addStackedTiles(content, row, lastRow);
    }
    return cell;
}

void YVCategoryTreeViewController::addStackedTiles(const ui::ViewPtr& into, const YVXingCeCategory& row, bool lastRow) {
    const Lines placement = lines();
    for (std::size_t i = 0; i < row.childArray.size(); ++i) {
        // Each child sits one tile below the last: with tileHeight 60 the first is at 60, the
        // second at 120.
        auto tile = makeTile(row.childArray[i], tileHeight() * static_cast<double>(i + 1));
        if (!tile) continue;
        // Only the final child of the section's final row is treated as the end of the section.
        const bool last = lastRow && i + 1 == row.childArray.size();
        tile->SetWithImageName(kLeaf, false, last);
        tile->placeLines(placement.stackedUpper, placement.stackedLower);
        // A lighter ground sets the third level apart from its parent row.
        tile->setBackgroundColor(BgColor::hexStringToColor("#F5FAFB"));
        if (last) tile->setBottomShown(true);
        into->addSubview(tile);
    }
}

void YVCategoryTreeViewController::tableView_didSelectRowAtIndexPath(const Table& tableView,
                                                                     const ui::IndexPath& indexPath) {
    // A row tap only clears the selection; runs open through the tile's run button.
    tableView->deselectRowAtIndexPath(indexPath, true);
}

void YVCategoryTreeViewController::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    // Only the tree table's own scrolling changes its inset.
    if (!scrollView || scrollView != table.lock()) return;
    double y = scrollView->contentOffset().y;
    // Pulling down past the top (negative offset) leaves the inset as it is.
    if (y < 0) return;
    const double limit = insetLimit();
    // The top inset follows the offset up to insetLimit(): with a limit of 40, offset 25 gives −25
    // and offset 70 gives −40.
    scrollView->setContentInset({y <= limit ? -y : -limit, 0, 0, 0});
}
