#include "live/QXLive_MyCourseListViewController.h"

#include "core/InAppWebPage.h"
#include "core/QXSystemConfig.h"
#include "core/ScreenFactory.h"
#include "live/LiveCourseList.h"
#include "live/QXLive_ViewModel.h"
#include "platform/ui/NavigationController.h"

QD_REGISTER_SCREEN(QXLive_MyCourseListViewController);
QD_REGISTER_OUTLETS(QXLive_MyCourseListViewController);

void QXLive_MyCourseListViewController::outlets(ui::OutletTable<QXLive_MyCourseListViewController>& table) {
    table.action("onMyCourse:", &QXLive_MyCourseListViewController::onMyCourse)
        .action("onDismiss:", &QXLive_MyCourseListViewController::onDismiss);
}

void QXLive_MyCourseListViewController::viewDidLoad() {
    QXUTableViewController::viewDidLoad();
    title = "我的课程";
    livelist::prepareTable(tableView());
    setupRefresHeaderControll();
    if (auto strong = header.lock()) strong->beginRefreshing();
}

void QXLive_MyCourseListViewController::setupRefresHeaderControll() {
    auto controls = livelist::addRefreshControls(tableView(), self<QXLive_MyCourseListViewController>(),
                                                 &QXLive_MyCourseListViewController::refresHeaderRereshing,
                                                 &QXLive_MyCourseListViewController::refresFooterRereshing);
    header = controls.header;
    footer = controls.footer;
}

void QXLive_MyCourseListViewController::refresHeaderRereshing() {
    _willChangedPageNo = 0;
    requestWebService();
}

void QXLive_MyCourseListViewController::refresFooterRereshing() {
    _willChangedPageNo = _currentPageNo + 1;
    requestWebService();
}

void QXLive_MyCourseListViewController::requestWebService() { requestGetQA(); }

void QXLive_MyCourseListViewController::requestGetQA() {
    const std::uint64_t page = _willChangedPageNo;
    QXLive_ViewModel::sharedViewModel()->requestGetLiveMyLessonListWithPage(
        page, kPageSize,
        fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(
            this, [this, page](const std::shared_ptr<QXHttpObject>& envelope) { receivePage(page, envelope); }));
}

void QXLive_MyCourseListViewController::receivePage(std::uint64_t page, const std::shared_ptr<QXHttpObject>& envelope) {
    if (livelist::takePage(models, page, envelope)) {
        _currentPageNo = page;
        YVKongView::hide(failureNote_);
    } else {
        livelist::showFailure(*this, failureNote_, !models.empty(), *envelope,
                              fnd::bindToOwner<>(this, &QXLive_MyCourseListViewController::tryAgain));
    }
    updateUserInterface();
}

void QXLive_MyCourseListViewController::tryAgain() {
    if (auto control = header.lock()) control->beginRefreshing();
    else refresHeaderRereshing();
}

void QXLive_MyCourseListViewController::updateUserInterface() {
    livelist::settle(tableView(), header, footer, models.size(), kPageSize);
}

long QXLive_MyCourseListViewController::numberOfSectionsInTableView(const ui::TableViewPtr&) {
    return static_cast<long>(models.size());
}

long QXLive_MyCourseListViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) { return 1; }

ui::TableViewCellPtr QXLive_MyCourseListViewController::tableView_cellForRowAtIndexPath(
    const ui::TableViewPtr& table, const ui::IndexPath& indexPath) {
    return livelist::card(table, indexPath, models.at(static_cast<std::size_t>(indexPath.section)));
}

double QXLive_MyCourseListViewController::tableView_heightForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                            const ui::IndexPath& indexPath) {
    return livelist::cardHeight(table, indexPath, models.at(static_cast<std::size_t>(indexPath.section)));
}

void QXLive_MyCourseListViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& table,
                                                                          const ui::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
    livelist::pushLessons(*this, *models.at(static_cast<std::size_t>(indexPath.section)));
}

void QXLive_MyCourseListViewController::onMyCourse(const fnd::ObjectPtr&) {
    InAppWebPage* page = nullptr;
    auto screen = screens::makeScreenAnswering("QXWebViewController", page);
    if (!screen) return;
    page->setStartTitle("我的课程");
    page->setStartURL(QXSystemConfig::sharedQXSystemConfig()->HomeUrl() + "livePersonal/myCourse/list");
    screen->fd_prefersNavigationBarHidden = false;
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void QXLive_MyCourseListViewController::onDismiss() {
    view()->endEditing(true);
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
