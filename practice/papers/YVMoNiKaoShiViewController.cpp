/*
 * Runs the two-tab paper list. Tab taps and appearances pick currrntType, and
 * getDataWithQuestionType and the loading row ask YVPaperPages for first-page or next-page
 * requests. send posts each request to "subject/list", and the answer goes to arrived,
 * failedToArrive or droppedWithTheSession, which hand it back to YVPaperPages before any reload.
 * The table reads only the shown tab's papers from pages_, plus a loading row while that tab has
 * more. firstPageAskedUnder_ records the login session of each tab's last first page, so one left
 * over from an ended session can be replaced.
 */
#include "practice/papers/YVMoNiKaoShiViewController.h"

#include "core/ServerRequest.h"
#include "core/ServerSession.h"
#include "platform/foundation/Format.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/StoryboardSegue.h"
#include "practice/papers/YVKaoshiHomeCell.h"
#include "practice/papers/YVPaperOpening.h"
#include "shell/HexColor.h"

QD_REGISTER_UI_CLASS(YVMoNiKaoShiViewController);

namespace {

// Tags of the two tab titles inside topView; markTab colours them.
constexpr long kRealTitleTag = 1;
constexpr long kMockTitleTag = 2;
// Tags of the spinner and text inside the loading cell, used to remove them from a reused cell.
constexpr long kSpinnerTag = 1;
constexpr long kLoadingTextTag = 2;
constexpr const char* kSelectedTitle = "#23ACC4";
constexpr const char* kRefusedText = "加载失败！";

// Only the tab buttons 11 and 12 switch tabs.
bool isTab(long tag) { return tag == YVPaperPages::kReal || tag == YVPaperPages::kMock; }

}  // namespace

void YVMoNiKaoShiViewController::outlets(ui::OutletTable<YVMoNiKaoShiViewController>& outletTable) {
    outletTable.outlet("table", &YVMoNiKaoShiViewController::table)
        .outlet("topView", &YVMoNiKaoShiViewController::topView)
        .outlet("moveImg", &YVMoNiKaoShiViewController::moveImg)
        .action("questTypeClick:", &YVMoNiKaoShiViewController::questTypeClick);
}

// ---- lifecycle ------------------------------------------------------------------

void YVMoNiKaoShiViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    auto tableView = table.lock();
    // Without the table outlet, no data source or delegate is set.
    if (!tableView) return;
    auto screen = self<YVMoNiKaoShiViewController>();
    tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(screen));
    tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(screen));
    // A footer 10 points high and as wide as the main screen.
    tableView->setTableFooterView(
        std::make_shared<ui::View>(ui::Rect{0, 0, ui::Screen::mainScreen().bounds().size.width, 10}));
}

void YVMoNiKaoShiViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The first appearance shows the real tab.
    if (currrntType == 0) currrntType = YVPaperPages::kReal;
    auto bar = topView.lock();
    // Replaying the tab tap reloads the first page on every appearance; firstPage holds this back
    // while that page is on its way.
    if (auto button = bar ? bar->viewWithTag(currrntType) : nullptr) questTypeClick(button);
}

void YVMoNiKaoShiViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    auto navigation = navigationController();
    // The swipe-back gesture is off while the list is shown and is turned back on as it leaves.
    if (auto gesture = navigation ? navigation->interactivePopGestureRecognizer() : nullptr) gesture->setEnabled(false);
}

void YVMoNiKaoShiViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    auto navigation = navigationController();
    if (auto gesture = navigation ? navigation->interactivePopGestureRecognizer() : nullptr) gesture->setEnabled(true);
    // Ends the page view under the name of the tab shown when leaving.
    services::AnalyticsService::shared().endLogPageView(pageName());
}

std::string YVMoNiKaoShiViewController::pageName() const {
    return currrntType == YVPaperPages::kMock ? "SimulationPaper_List" : "Paper_List";
}

// ---- tabs -----------------------------------------------------------------------

void YVMoNiKaoShiViewController::questTypeClick(const std::shared_ptr<ui::View>& sender) {
    if (!sender || !isTab(sender->tag)) return;
    // The tag is 11 or 12 here, so the cast keeps its value.
    currrntType = static_cast<int>(sender->tag);
    services::AnalyticsService::shared().beginLogPageView(pageName());
    // The request goes out before reloadData, so the table first shows the new tab's kept papers
    // while the first page is on its way.
    getDataWithQuestionType(currrntType);
    if (auto tableView = table.lock()) {
        // Makes this screen the table's pull-down delegate, so a pull-down calls
        // myTableViewLoadDataAgain.
        tableView->myTable_delegate = self<YVMoNiKaoShiViewController>();
        tableView->setfreshHeaderView(true);
        tableView->reloadData();
    }
    markTab(currrntType);
}

void YVMoNiKaoShiViewController::markTab(int questionType) {
    auto bar = topView.lock();
    if (!bar) return;
    // Tab 11 highlights title tag 1; any other tab highlights title tag 2.
    const long selected = questionType == YVPaperPages::kReal ? kRealTitleTag : kMockTitleTag;
    for (long tag : {kRealTitleTag, kMockTitleTag}) {
        if (auto label = std::dynamic_pointer_cast<ui::Label>(bar->viewWithTag(tag))) {
            label->setTextColor(tag == selected ? BgColor::hexStringToColor(kSelectedTitle)
                                                : ui::Color::darkGrayColor());
        }
    }
    if (auto indicator = moveImg.lock()) {
        // The 160-wide bar under the titles slides to x 0 for real papers and to x 160 for mock
        // papers.
        const double x = questionType == YVPaperPages::kReal ? 0 : 160;
        ui::View::animateWithDuration(0.3, [indicator, x] { indicator->setFrame({x, 35, 160, 2}); });
    }
}

// ---- requests -------------------------------------------------------------------

void YVMoNiKaoShiViewController::getDataWithQuestionType(int questionType) {
    // Nothing comes back while this tab's first page is already on its way.
    auto request = pages_.firstPage(questionType);
    // One still out under a login session that has ended (the list kept
    // under the login that 重新登录 opens) will be dropped unread: it stands
    // for nothing, and the tab asks anew.
    if (!request && ServerSession::hasEnded(firstPageAskedUnder_[questionType]))
        request = pages_.firstPageAgain(questionType);
    // While a first page is still pending under a live session, the tab keeps waiting for it.
    if (!request) return;
    // Records the session, so a later appearance can tell whether this request outlived it.
    firstPageAskedUnder_[questionType] = ServerSession::now();
    ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::Clear);
    // Scrolling before sending puts the kept rows at the top while the HUD shows.
    scrollToTop();
    send(*request);
}

void YVMoNiKaoShiViewController::addzhenti(int) {
    // Nothing is sent when the real tab has no more papers or already has a request on its way.
    if (auto request = pages_.nextPage(YVPaperPages::kReal)) send(*request);
}

void YVMoNiKaoShiViewController::addmoni(int) {
    if (auto request = pages_.nextPage(YVPaperPages::kMock)) send(*request);
}

void YVMoNiKaoShiViewController::myTableViewLoadDataAgain() { getDataWithQuestionType(currrntType); }

void YVMoNiKaoShiViewController::scrollToTop() {
    auto tableView = table.lock();
    // Row 0 exists only when the tab shows papers, so an empty list is not scrolled.
    if (tableView && !shownPapers().empty()) {
        tableView->scrollToRowAtIndexPath(ui::IndexPath(0, 0), ui::TableViewScrollPosition::Top, false);
    }
}

void YVMoNiKaoShiViewController::send(const YVPaperPages::Request& request) {
    // The size is the text "10", matching kPageSize; questionType and page come from the request.
    fnd::Dictionary body{{"questionType", request.questionType}, {"page", request.page}, {"size", "10"}};
    ServerRequest{"subject/list", fnd::Value(std::move(body)), ServerRequest::Road::OldStyle}.send(
        this, [this, request](const ServerAnswer& answer) {
            // The session check comes first, so an answer from an ended login changes nothing
            // shown.
            if (sessionEnded(answer)) return droppedWithTheSession(request);
            // A refusal is a page without papers, and the candidate reads why.
            if (hasReply(answer)) arrived(request, replyOf(answer));
            else failedToArrive(request);
            // Only a refusal shows its error text, falling back to 加载失败！ when it has none.
            if (!answer && answer.error().refused())
                ui::StatusHUD::showErrorWithStatus(answer.error().textOr(kRefusedText));
        });
}

void YVMoNiKaoShiViewController::arrived(const YVPaperPages::Request& request, const fnd::Value& reply) {
    // The pull-down ends even for a stale reply.
    endFresh();
    // Any first-page reply dismisses the loading HUD, including one that turns out stale.
    if (request.page == 1) ui::StatusHUD::dismiss();
    // Stale replies stop here and leave the rows as they are.
    if (!pages_.apply(request, reply.safeObjectForKey("data"))) return;
    // A reply for a tab that is not shown is kept in pages_ and appears when that tab is next
    // reloaded.
    if (request.questionType != currrntType) return;
    if (auto tableView = table.lock()) tableView->reloadData();
}

void YVMoNiKaoShiViewController::failedToArrive(const YVPaperPages::Request& request) {
    // Ending a pull-down reloads the rows, which lays the loading row out
    // again: after a failed next page that would ask again at once, and on
    // and on while the server is down. The row asks again when the user
    // next brings it into view.
    auto tableView = table.lock();
    if (request.page == 1 || (tableView && tableView->reloading())) endFresh();
    pages_.failed(request);
    // Only a failed first page shows an error; a failed next page leaves the loading row to ask
    // again.
    if (request.page == 1) ui::StatusHUD::showErrorWithStatus("加载失败！");
}

void YVMoNiKaoShiViewController::droppedWithTheSession(const YVPaperPages::Request& request) {
    // The rows stay as they are and nothing is said; the waits end, unless
    // the tab has asked again since (the newer request keeps its own).
    if (!pages_.failed(request)) return;
    auto tableView = table.lock();
    if (request.page == 1 || (tableView && tableView->reloading())) endFresh();
    // The HUD is dismissed only while it shows a loading status, so an error shown meanwhile
    // stays.
    if (request.page == 1 && ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Status) ui::StatusHUD::dismiss();
}

void YVMoNiKaoShiViewController::endFresh() {
    if (auto tableView = table.lock()) tableView->doneLoadingTableViewData();
}

// ---- rows -----------------------------------------------------------------------

long YVMoNiKaoShiViewController::tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
    // Ten papers with more to come give 11 rows, the last being the loading row.
    return static_cast<long>(shownPapers().size()) + (showsLoadingRow() ? 1 : 0);
}

double YVMoNiKaoShiViewController::tableView_heightForRowAtIndexPath(const Table&, const ui::IndexPath& indexPath) {
    // Rows past the papers are the loading row.
    return static_cast<std::size_t>(indexPath.row) < shownPapers().size() ? kPaperRowHeight : kLoadingRowHeight;
}

ui::TableViewCellPtr YVMoNiKaoShiViewController::tableView_cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
    const auto& papers = shownPapers();
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= papers.size()) {
        // Any row outside the papers gets the loading cell.
        return loadingCell(tableView);
    }
    auto cell = tableView->dequeueReusableCellWithIdentifier("YVKaoshiHomeCell");
    // A fallback cell is a plain TableViewCell, so the cast below fails and the row shows no
    // paper.
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "YVKaoshiHomeCell");
    if (auto paperCell = std::dynamic_pointer_cast<YVKaoshiHomeCell>(cell)) {
        paperCell->showPaper(*papers[static_cast<std::size_t>(indexPath.row)]);
    }
    // Scripts tap a paper by its row.
    cell->accessibilityIdentifier = fnd::format("paperRow.%ld", indexPath.row);
    return cell;
}

ui::TableViewCellPtr YVMoNiKaoShiViewController::loadingCell(const std::shared_ptr<ui::TableView>& tableView) {
    auto cell = tableView->dequeueReusableCellWithIdentifier(kLoadingRowIdentifier);
    // A reused loading cell still holds the spinner and text from its last use; removing them
    // keeps them from stacking.
    if (cell) {
        for (long tag : {kSpinnerTag, kLoadingTextTag}) {
            if (auto old = cell->contentView()->viewWithTag(tag)) old->removeFromSuperview();
        }
    } else {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kLoadingRowIdentifier);
        // A new loading cell is transparent.
        cell->setBackgroundColor(ui::Color::clearColor());
        cell->contentView()->setBackgroundColor(ui::Color::clearColor());
    }
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    // The spinner and the text sit side by side, at x 130 and x 160.
    spinner->setFrame({130, 5, 20, 20});
    spinner->tag = kSpinnerTag;
    spinner->startAnimating();
    cell->contentView()->addSubview(spinner);
    auto label = std::make_shared<ui::Label>();
    label->setFrame({160, 5, 100, 20});
    label->setFont(ui::Font::systemFontOfSize(14));
    label->setTextColor(ui::Color::blackColor());
    label->setBackgroundColor(ui::Color::clearColor());
    label->setText("正在载入...");
    label->tag = kLoadingTextTag;
    cell->contentView()->addSubview(label);

    // Laying out the loading row asks for the shown tab's next page; nextPage returns nothing
    // while a request is on its way, so repeated layouts send only one request.
    if (currrntType == YVPaperPages::kReal) addzhenti(currrntType);
    else addmoni(currrntType);
    return cell;
}

void YVMoNiKaoShiViewController::tableView_didSelectRowAtIndexPath(const Table& tableView,
                                                                   const ui::IndexPath& indexPath) {
    // Deselects at once, so the row does not stay highlighted.
    tableView->deselectRowAtIndexPath(indexPath, true);
    const auto& papers = shownPapers();
    // The loading row has no paper behind it.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= papers.size()) return;
    const auto& paper = *papers[static_cast<std::size_t>(indexPath.row)];
    // A paper whose doTime gives no allowed seconds is refused with a message instead of opening.
    if (!YVPaperOpening::allowedSeconds(paper.doTime)) {
        ui::StatusHUD::showErrorWithStatus(YVPaperOpening::kUnusablePaper);
        return;
    }
    // The opening takes its module from the tab shown: 4 for mock papers and 3 otherwise.
    auto sender = std::make_shared<YVPaperOpening>(paper, currrntType);
    performSegueWithIdentifier("monikaoshitodetail", sender);
}

void YVMoNiKaoShiViewController::prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue,
                                                 const fnd::ObjectPtr& sender) {
    ViewController::prepareForSegue(segue, sender);
    auto opening = std::dynamic_pointer_cast<YVPaperOpening>(sender);
    // The paper is passed on only for this segue identifier with a YVPaperOpening sender.
    if (segue && opening && segue->identifier() == "monikaoshitodetail") {
        opening->applyTo(segue->destinationViewController());
    }
}

// ---- scrolling ------------------------------------------------------------------

void YVMoNiKaoShiViewController::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    // Scrolling is forwarded to the table, which handles its pull-down header.
    if (auto tableView = table.lock()) tableView->myScrollViewDidScroll(scrollView);
}

void YVMoNiKaoShiViewController::scrollViewDidEndDragging_willDecelerate(
    const std::shared_ptr<ui::ScrollView>& scrollView, bool decelerate) {
    // The end of a drag is forwarded too, so the table can act on a finished pull.
    if (auto tableView = table.lock()) tableView->myScrollViewDidEndDragging(scrollView, decelerate);
}
