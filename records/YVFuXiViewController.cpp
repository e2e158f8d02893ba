/*
 * Runs the review centre screen: it makes one tab object per tag when the view loads, sets itself
 * as the table's data source and delegate, and hands the table's rows, taps, deletes and segues to
 * the tab on show. A switch goes through typebtnClick, which recolours the buttons, moves the
 * underline, begins the page view, notes the session and asks the tab to load. The tab answers
 * later through the host calls endFresh and tabDidChange. currentType is the shared state that
 * picks the tab. A table refresh, a new session and a return on screen all reload through
 * reloadCurrentTab.
 */
#include "records/YVFuXiViewController.h"

#include "platform/foundation/OwnerBound.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/StoryboardSegue.h"
#include "records/YVFuXiStandInTab.h"
#include "shell/HexColor.h"

QD_REGISTER_UI_CLASS(YVFuXiViewController);

const std::array<YVFuXiViewController::TabKind, YVFuXiViewController::kTabCount> YVFuXiViewController::kTabKinds{{
    {"YVFuXiNotesTab", "我的笔记", "Review_NoteList", "无笔记数据"},
    {"YVFuXiFavouritesTab", "我的收藏", "Review_CollectList", "无收藏数据"},
    {"YVFuXiWrongBookTab", "错题本", "Review_UnknownQuestionList", "无错题本数据"},
    {"YVFuXiHistoryTab", "答题历史", "Review_HistoryList", "无历史答题数据"},
}};

namespace {

// Accepts tags 1 to kTabCount, so 4 passes and 0 or 5 fail; typebtnClick and tabOf check with it
// before indexing tabs_ or kTabKinds.
bool isTabTag(long tag) { return tag >= 1 && tag <= YVFuXiViewController::kTabCount; }

}  // namespace

// Binds the storyboard's outlet names to the weak members, and the tab buttons' action to
// typebtnClick.
void YVFuXiViewController::outlets(ui::OutletTable<YVFuXiViewController>& outletTable) {
    outletTable.outlet("table", &YVFuXiViewController::table)
        .outlet("topView", &YVFuXiViewController::topView)
        .outlet("bottomView", &YVFuXiViewController::bottomView)
        .action("typebtnClick:", &YVFuXiViewController::typebtnClick);
}

// ---- lifecycle ------------------------------------------------------------------

void YVFuXiViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    // The tabs exist before the table gets its data source, so the table's first questions already
    // find currentTab().
    makeTabs();
    auto list = table.lock();
    if (list) {
        // One object serves as data source, delegate and MyTableView's own delegate, which is how
        // a refresh reaches myTableViewLoadDataAgain.
        auto me = self<YVFuXiViewController>();
        list->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
        list->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
        list->myTable_delegate = std::static_pointer_cast<MyTableViewDelegate>(me);
        list->setfreshHeaderView(true);
        list->setTableFooterView(std::make_shared<ui::View>());
    }
    // It is made once with no text; showEmptyView sets each tab's text, since all the tabs share
    // this one view.
    kongView = YVKongView::loadWithText("");
    if (kongView) {
        // It covers the table or, without one, the view below its top 35 points: a 600-point view
        // gives 565.
        const double height = list ? list->frame().height() : view()->bounds().height() - kEmptyViewTop;
        kongView->setFrame({0, kEmptyViewTop, view()->bounds().width(), height});
        kongView->setHidden(true);
        view()->addSubview(kongView);
    }
    // typeId picks the opening tab: nil opens 1, 3 opens the third, and an unknown tag such as 7
    // falls back to 1.
    const long opened = typeId.isNil() ? 1 : typeId.integerValue();
    currentType = isTabTag(opened) ? opened : 1;
    reloadCurrentTab();
    rereads_ = SessionReader::watch(self<YVFuXiViewController>(),
                                    fnd::bindToOwner<>(this, &YVFuXiViewController::readForNewSession));
}

void YVFuXiViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // The first appearance follows viewDidLoad's read: reading again then
    // would drop that page's answer for the same page asked twice.
    const bool comingBack = appeared_;
    appeared_ = true;
    // A later appearance reloads only for a tab that asks, as the wrong-question book does. The
    // reload goes through typebtnClick, so the page view begins again and the session is marked
    // read.
    if (auto tab = currentTab(); comingBack && tab && tab->reloadsOnAppear()) reloadCurrentTab();
}

void YVFuXiViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    auto navigation = navigationController();
    // The back swipe is off only while the screen is on show; viewWillDisappear turns it back on,
    // so the two calls must stay paired.
    if (auto gesture = navigation ? navigation->interactivePopGestureRecognizer() : nullptr) gesture->setEnabled(false);
}

void YVFuXiViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    auto navigation = navigationController();
    if (auto gesture = navigation ? navigation->interactivePopGestureRecognizer() : nullptr) gesture->setEnabled(true);
    // All four page views are ended, since any one of them may have been begun by the last switch.
    for (const auto& kind : kTabKinds) services::AnalyticsService::shared().endLogPageView(kind.pageName);
}

// ---- tabs -----------------------------------------------------------------------

// A tab whose class is not in the program still shows its empty text.
void YVFuXiViewController::makeTabs() {
    const auto host = std::static_pointer_cast<YVFuXiHost>(self<YVFuXiViewController>());
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const TabKind& kind = kTabKinds[i];
        auto tab = fnd::ClassRegistry::shared().createAs<YVFuXiTab>(kind.className);
        if (!tab) tab = std::make_shared<YVFuXiStandInTab>(kind.pageName, kind.emptyText);
        // attach runs before the tab is stored, so didAttach can already read the host.
        tab->attach(host);
        tabs_[i] = std::move(tab);
    }
}

std::shared_ptr<YVFuXiTab> YVFuXiViewController::tabOf(long tag) const {
    // Tag 1 maps to tabs_[0] and tag 4 to tabs_[3]. Any other tag yields null, and so does a call
    // before makeTabs.
    return isTabTag(tag) ? tabs_[static_cast<std::size_t>(tag - 1)] : nullptr;
}

void YVFuXiViewController::typebtnClick(const std::shared_ptr<ui::View>& sender) {
    // reloadCurrentTab passes null when the tab bar or its button is missing, and then nothing
    // changes.
    if (!sender || !isTabTag(sender->tag)) return;
    currentType = sender->tag;
    auto tab = currentTab();
    markTab(currentType);
    title = kTabKinds[static_cast<std::size_t>(currentType - 1)].title;
    navigationItem()->title = title;
    services::AnalyticsService::shared().beginLogPageView(tab->pageName());
    // The rows shown stay until the first page replaces them; the empty view waits for it too.
    if (kongView) kongView->setHidden(true);
    // This is recorded before reload, so readForNewSession knows this tab was already asked for
    // under the current session.
    readUnder_ = ServerSession::now();
    tab->reload();
    if (auto list = table.lock()) {
        list->setSeparatorStyle(tab->separatorStyle());
        // The table is redrawn right away with the rows the tab holds now; a newer page reaches it
        // later through tabDidChange.
        list->reloadData();
    }
}

void YVFuXiViewController::markTab(long tag) {
    auto bar = topView.lock();
    if (!bar) return;
    for (long t = 1; t <= kTabCount; ++t) {
        if (auto button = std::dynamic_pointer_cast<ui::Button>(bar->viewWithTag(t))) {
            // Of the buttons tagged 1 to 4 under topView, the chosen one takes kSelectedColour and
            // the rest dark grey; a tagged view that is not a Button is skipped.
            button->setTitleColor(t == tag ? BgColor::hexStringToColor(kSelectedColour) : ui::Color::darkGrayColor(),
                                  ui::ControlState::Normal);
        }
    }
    if (auto underline = bottomView.lock()) {
        // For tag 3 the underline goes to x = 80 × 2 = 160, at y 33, 80 wide and 2 high, moving
        // over 0.3 s.
        const ui::Rect frame{kTabWidth * static_cast<double>(tag - 1), kUnderlineY, kTabWidth, 2};
        ui::View::animateWithDuration(0.3, [underline, frame] { underline->setFrame(frame); });
    }
}

void YVFuXiViewController::myTableViewLoadDataAgain() { reloadCurrentTab(); }

// Its reading of the session before may have been dropped, and what it shows
// is that session's: read for this one, once.
void YVFuXiViewController::readForNewSession() {
    // Equal marks mean this session was already asked for, by the first load, a switch or a return
    // on screen, so nothing is read twice.
    if (readUnder_ == ServerSession::now()) return;
    reloadCurrentTab();
}

// ---- host -----------------------------------------------------------------------

void YVFuXiViewController::endFresh() {
    if (auto list = table.lock()) list->doneLoadingTableViewData();
}

void YVFuXiViewController::tabDidChange(const YVFuXiTab& tab) {
    // A tab switched away from can still answer late; it must not touch the empty view or the
    // table of the tab on show.
    if (!isCurrentTab(tab)) return;
    showEmptyView(tab);
    if (auto list = table.lock()) list->reloadData();
}

void YVFuXiViewController::reloadCurrentTab() {
    auto bar = topView.lock();
    // It taps the current tab's button again, so a reload repeats each step a tap takes.
    typebtnClick(bar ? bar->viewWithTag(currentType) : nullptr);
}

void YVFuXiViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    if (auto navigation = navigationController(); navigation && screen) navigation->pushViewController(screen, true);
}

void YVFuXiViewController::showEmptyView(const YVFuXiTab& tab) {
    if (!kongView) return;
    // The empty view shows only while the tab reports isEmpty.
    if (auto label = kongView->label.lock()) label->setText(tab.emptyText());
    kongView->setHidden(!tab.isEmpty());
}

bool YVFuXiViewController::guardNetwork() {
    if (net::ReachabilityManager::sharedManager()->isReachable()) return true;
    ui::StatusHUD::showErrorWithStatus(kOfflineText);
    return false;
}

// ---- table ----------------------------------------------------------------------

long YVFuXiViewController::numberOfSectionsInTableView(const ui::TableViewPtr&) {
    auto tab = currentTab();
    // Before makeTabs there is no tab, and the table gets no sections, rows, heights or header
    // views.
    return tab ? tab->numberOfSections() : 0;
}

long YVFuXiViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long section) {
    auto tab = currentTab();
    return tab ? tab->numberOfRows(section) : 0;
}

ui::TableViewCellPtr YVFuXiViewController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                                           const ui::IndexPath& indexPath) {
    auto tab = currentTab();
    auto cell = tab ? tab->cellForRow(tableView, indexPath) : nullptr;
    // A tab that gives no cell still yields a blank one, since the table needs a cell for each
    // row.
    return cell ? cell : std::make_shared<ui::TableViewCell>();
}

double YVFuXiViewController::tableView_heightForRowAtIndexPath(const Table&, const ui::IndexPath& indexPath) {
    auto tab = currentTab();
    return tab ? tab->heightForRow(indexPath) : 0;
}

double YVFuXiViewController::tableView_heightForHeaderInSection(const Table&, long section) {
    auto tab = currentTab();
    return tab ? tab->heightForHeader(section) : 0;
}

ui::ViewPtr YVFuXiViewController::tableView_viewForHeaderInSection(const Table&, long section) {
    auto tab = currentTab();
    return tab ? tab->viewForHeader(section) : nullptr;
}

void YVFuXiViewController::tableView_didSelectRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) {
    // Offline, the tap shows kOfflineText and never reaches the tab.
    if (!guardNetwork()) return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (auto tab = currentTab()) tab->didSelectRow(indexPath);
}

bool YVFuXiViewController::tableView_canEditRowAtIndexPath(const ui::TableViewPtr&, const ui::IndexPath& indexPath) {
    auto tab = currentTab();
    // The swipe appears only on rows the tab allows, and for these the style is always Delete with
    // kDeleteTitle.
    return tab && tab->canDeleteRow(indexPath);
}

ui::TableViewCellEditingStyle YVFuXiViewController::tableView_editingStyleForRowAtIndexPath(const Table&,
                                                                                            const ui::IndexPath&) {
    return ui::TableViewCellEditingStyle::Delete;
}

std::string YVFuXiViewController::tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(const Table&,
                                                                                              const ui::IndexPath&) {
    return kDeleteTitle;
}

void YVFuXiViewController::tableView_commitEditingStyle_forRowAtIndexPath(const ui::TableViewPtr&,
                                                                          ui::TableViewCellEditingStyle style,
                                                                          const ui::IndexPath& indexPath) {
    if (style != ui::TableViewCellEditingStyle::Delete || !guardNetwork()) return;
    // At confirmation the tab is asked again whether the row may go, after the network check.
    if (auto tab = currentTab(); tab && tab->canDeleteRow(indexPath)) tab->deleteRow(indexPath);
}

// ---- scrolling ------------------------------------------------------------------

// The tab bar stays while the rows slide under the top edge, up to the tab's limit.
void YVFuXiViewController::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    auto list = table.lock();
    if (!list || scrollView != list) return;
    // Only the table's own scrolling counts, and MyTableView handles it first.
    list->myScrollViewDidScroll(scrollView);
    auto tab = currentTab();
    const double y = scrollView->contentOffset().y;
    // A pull past the top, where y is negative, leaves the inset alone.
    if (!tab || y < 0) return;
    const double limit = tab->insetLimit();
    // The top inset follows the offset up to the tab's limit: with the default 105, y = 60 sets
    // -60 and y = 200 stops at -105.
    scrollView->setContentInset({-(y <= limit ? y : limit), 0, 0, 0});
}

void YVFuXiViewController::scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                                   bool decelerate) {
    auto list = table.lock();
    // Passed on so MyTableView can act on a released pull.
    if (list && scrollView == list) list->myScrollViewDidEndDragging(scrollView, decelerate);
}

void YVFuXiViewController::prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue,
                                           const fnd::ObjectPtr& sender) {
    // Tabs perform their segues on this screen, so the tab on show prepares them.
    if (auto tab = currentTab()) tab->prepareForSegue(segue, sender);
}
