/*
 * Drives the tree screens that subclasses specialise. The outlet binds the table, each appearance
 * reloads the tree from treePath under a loading status, and the reply becomes the three-level
 * tree in bigArray through nodesOfReply and createArrayForSelfTable. Every table callback builds a
 * fresh YVCategoryTreeTable over bigArray and the fold set open, with its taps bound back to this
 * screen. Header and row taps flip folds and reload; a run tap records the category and hands the
 * result of YVCategoryTree::runFor to the subclass. The back swipe is off while the screen shows,
 * and a ticket from readings_ keeps late replies from replacing newer trees.
 */
#include "questions/trees/YVCategoryTreeViewController.h"

#include <utility>

#include "core/ServerRequest.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/StatusHUD.h"
#include "questions/trees/YVCategoryReply.h"

QD_REGISTER_OUTLETS(YVCategoryTreeViewController);

namespace {

long long idOf(const YVXingCeCategory& node) { return node.id1.integerValue(); }

}  // namespace

void YVCategoryTreeViewController::outlets(ui::OutletTable<YVCategoryTreeViewController>& outletTable) {
    outletTable.outlet("table", &YVCategoryTreeViewController::table);
}

void YVCategoryTreeViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto tableView = table.lock();
    if (!tableView) return;
    // The screen serves as its own data source and delegate; the table stays empty until a reply
    // from loadTree fills bigArray.
    auto screen = std::static_pointer_cast<YVCategoryTreeViewController>(shared_from_this());
    tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(screen));
    tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(screen));
}

void YVCategoryTreeViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    loadTree();
}

void YVCategoryTreeViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    auto navigation = navigationController();
    auto gesture = navigation ? navigation->interactivePopGestureRecognizer() : nullptr;
    if (!gesture) return;
    gesture->setEnabled(false);
    // Only the gesture this screen actually turned off is remembered, and weakly, so
    // viewWillDisappear re-enables that same one even after the screen has left the navigation
    // stack.
    swipeTurnedOff_ = gesture;
}

void YVCategoryTreeViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Popped, the screen is off the stack already: the gesture is the one turned off.
    if (auto gesture = swipeTurnedOff_.lock()) gesture->setEnabled(true);
    swipeTurnedOff_.reset();
    // The load's status goes with the screen; its late reply leaves the next screen's status alone.
    if (loading_) ui::StatusHUD::dismiss();
    // Cleared in every case, so a reply arriving after the screen has gone neither dismisses a
    // status nor shows an error over another screen.
    loading_ = false;
}

void YVCategoryTreeViewController::loadTree() {
    // Set before the request goes out, so treeArrived knows the status on screen is still this
    // load's. Each load takes a new ticket from readings_ and keeps its number in latestLoad_; the
    // callback carries the ticket.
    loading_ = true;
    ui::StatusHUD::showWithStatus(
        "加载中...", loadingBlocksTouches() ? ui::StatusHUD::MaskType::Clear : ui::StatusHUD::MaskType::None);
    auto sent = readings_.sending({});
    latestLoad_ = sent.sent;
    ServerRequest{treePath(), fnd::Dictionary{}, ServerRequest::Road::OldStyle, ServerRequest::Data::Array}.send(
        this, [this, sent = std::move(sent)](const ServerAnswer& answer) { treeArrived(sent, answer); });
}

void YVCategoryTreeViewController::treeArrived(const ReadingOrder::Ticket& sent, const ServerAnswer& answer) {
    // The tree is read on every appearance: one from an earlier appearance
    // landing after a later one holds the progress and scores from before
    // the run or hand-in the candidate came back from.
    if (answer && !readings_.take(sent)) return;
    // A reading of a session that has ended, asked again since (the screen
    // shown again under the next login): the "加载中..." up now is the newer
    // reading's, not this one's to end.
    if (sessionEnded(answer) && sent.sent != latestLoad_) return;
    // exchange reads the flag and clears it in one step, so only the first reply after the status
    // was shown may change it.
    const bool shown = std::exchange(loading_, false);
    // On any failure bigArray and the table keep the previous tree.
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
    // The fold set open is not touched, so categories that were unfolded stay unfolded when their
    // ids come back in the new tree.
    bigArray = createArrayForSelfTable(*nodes);
    if (auto tableView = table.lock()) tableView->reloadData();
}

YVCategoryReply::Nodes YVCategoryTreeViewController::nodesOfReply(const ServerAnswer& answer) const {
    return YVCategoryReply::nodesOf(answer);
}

std::vector<YVXingCeCategoryPtr> YVCategoryTreeViewController::createArrayForSelfTable(
    const std::vector<YVXingCeCategoryPtr>& flat) const {
    return YVCategoryTree::build(flat, kind());
}

// ---- taps ---------------------------------------------------------------------

void YVCategoryTreeViewController::sectionClick(const std::shared_ptr<ui::View>& sender) {
    if (!sender) return;
    // The tag holds only an id, so the top-level nodes are searched for it; each node with that id
    // is flipped.
    for (const auto& top : bigArray) {
        if (idOf(*top) == sender->tag) open.flipSection(*top);
    }
    if (auto tableView = table.lock()) tableView->reloadData();
}

void YVCategoryTreeViewController::cateCellRowClick(const std::shared_ptr<ui::View>& sender) {
    if (!sender) return;
    open.flip(sender->tag);
    if (auto tableView = table.lock()) tableView->reloadData();
}

void YVCategoryTreeViewController::gotoDetail(const std::shared_ptr<ui::View>& sender) {
    if (!sender) return;
    // categoryId takes the tag's decimal text even when runFor finds nothing, while categoryName
    // keeps its previous value then; openRun is called either way and must check run.found.
    categoryId = fnd::format("%ld", sender->tag);
    auto run = YVCategoryTree::runFor(bigArray, sender->tag);
    if (run.found) categoryName = run.categoryName;
    openRun(run);
}

// ---- table ----------------------------------------------------------------------

YVCategoryTreeTable YVCategoryTreeViewController::drawing() {
    // A new drawing is made for every callback. It borrows bigArray and open by reference, so it
    // must not outlive the call. cellIdentifier, runButtonImage and countInName keep their
    // defaults.
    auto screen = std::static_pointer_cast<YVCategoryTreeViewController>(shared_from_this());
    return YVCategoryTreeTable(
        bigArray, open, {.tileNibName = tileNibName(), .tileHeight = tileHeight(), .lines = lines()},
        {.section = ui::TargetAction::member(screen, &YVCategoryTreeViewController::sectionClick),
         .row = ui::TargetAction::member(screen, &YVCategoryTreeViewController::cateCellRowClick),
         .run = ui::TargetAction::member(screen, &YVCategoryTreeViewController::gotoDetail)});
}

long YVCategoryTreeViewController::numberOfSectionsInTableView(const std::shared_ptr<ui::TableView>&) {
    return static_cast<long>(bigArray.size());
}

long YVCategoryTreeViewController::tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                                   long section) {
    return drawing().numberOfRows(section);
}

double YVCategoryTreeViewController::tableView_heightForRowAtIndexPath(const Table&, const ui::IndexPath& indexPath) {
    return drawing().heightForRow(indexPath);
}

double YVCategoryTreeViewController::tableView_heightForHeaderInSection(const Table&, long) { return tileHeight(); }

ui::ViewPtr YVCategoryTreeViewController::tableView_viewForHeaderInSection(const Table&, long section) {
    return drawing().viewForHeader(section);
}

ui::TableViewCellPtr YVCategoryTreeViewController::tableView_cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
    return drawing().cellForRow(tableView, indexPath);
}

void YVCategoryTreeViewController::tableView_didSelectRowAtIndexPath(const Table& tableView,
                                                                     const ui::IndexPath& indexPath) {
    // Selection is cleared at once; rows act only through their tile taps.
    tableView->deselectRowAtIndexPath(indexPath, true);
}

// Keeps section headers from sticking: for an offset y between 0 and the limit, the top inset is
// -y, and past the limit it stays at -limit. With a limit of 44, y = 20 gives -20 and y = 100
// gives -44. Pull-down offsets and other scroll views leave the inset alone.
void YVCategoryTreeViewController::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    if (!scrollView || scrollView != table.lock()) return;
    double y = scrollView->contentOffset().y;
    if (y < 0) return;
    const double limit = insetLimit();
    scrollView->setContentInset({y <= limit ? -y : -limit, 0, 0, 0});
}
