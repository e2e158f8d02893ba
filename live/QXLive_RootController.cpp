#include "live/QXLive_RootController.h"

#include "account/YVLoginManager.h"
#include "core/InAppWebPage.h"
#include "core/QXSystemConfig.h"
#include "core/ScreenFactory.h"
#include "live/LiveCourseList.h"
#include "live/QXLive_LessonListViewController.h"
#include "live/QXLive_MyCourseListViewController.h"
#include "live/QXLive_RootCell.h"
#include "live/QXLive_ViewModel.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/PercentEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

QD_REGISTER_SCREEN(QXLive_RootController);
QD_REGISTER_OUTLETS(QXLive_RootController);

namespace {

constexpr const char* kPlatform = "2";

}  // namespace

void QXLive_RootController::outlets(ui::OutletTable<QXLive_RootController>& table) {
    table.action("onMyCourse:", &QXLive_RootController::onMyCourse);
}

void QXLive_RootController::viewDidLoad() {
    QXUTableViewController::viewDidLoad();
    title = "课程列表";
    livelist::prepareTable(tableView());
    setupRefresHeaderControll();
    auto button = livelist::myCourseButton(self<QXLive_RootController>(), &QXLive_RootController::onMyCourse);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withCustomView(button));
}

void QXLive_RootController::viewWillAppear(bool animated) {
    QXUTableViewController::viewWillAppear(animated);
    if (auto strong = header.lock()) strong->beginRefreshing();
}

void QXLive_RootController::viewWillDisappear(bool animated) {
    QXUTableViewController::viewWillDisappear(animated);
    if (auto strong = header.lock()) strong->endRefreshing();
}

void QXLive_RootController::setupRefresHeaderControll() {
    auto controls = livelist::addRefreshControls(tableView(), self<QXLive_RootController>(),
                                                 &QXLive_RootController::refresHeaderRereshing,
                                                 &QXLive_RootController::refresFooterRereshing);
    header = controls.header;
    footer = controls.footer;
}

void QXLive_RootController::refresHeaderRereshing() {
    _willChangedPageNo = 0;
    requestWebService();
}

void QXLive_RootController::refresFooterRereshing() {
    _willChangedPageNo = _currentPageNo + 1;
    requestWebService();
}

void QXLive_RootController::requestWebService() { requestGetQA(); }

void QXLive_RootController::requestGetQA() {
    const std::uint64_t page = _willChangedPageNo;
    QXLive_ViewModel::sharedViewModel()->requestGetLiveCourseListWithPage(
        page, kPageSize,
        fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(
            this, [this, page](const std::shared_ptr<QXHttpObject>& envelope) { receivePage(page, envelope); }));
}

void QXLive_RootController::receivePage(std::uint64_t page, const std::shared_ptr<QXHttpObject>& envelope) {
    if (livelist::takePage(models, page, envelope)) {
        _currentPageNo = page;
        YVKongView::hide(failureNote_);
    } else {
        livelist::showFailure(*this, failureNote_, !models.empty(), *envelope,
                              fnd::bindToOwner<>(this, &QXLive_RootController::tryAgain));
    }
    updateUserInterface();
}

void QXLive_RootController::tryAgain() {
    if (auto control = header.lock()) control->beginRefreshing();
    else refresHeaderRereshing();
}

void QXLive_RootController::updateUserInterface() {
    livelist::settle(tableView(), header, footer, models.size(), kPageSize);
}

long QXLive_RootController::numberOfSectionsInTableView(const ui::TableViewPtr&) {
    return static_cast<long>(models.size());
}

long QXLive_RootController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) { return 1; }

ui::TableViewCellPtr QXLive_RootController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                            const ui::IndexPath& indexPath) {
    return livelist::card(table, indexPath, models.at(static_cast<std::size_t>(indexPath.section)));
}

double QXLive_RootController::tableView_heightForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                const ui::IndexPath& indexPath) {
    return livelist::cardHeight(table, indexPath, models.at(static_cast<std::size_t>(indexPath.section)));
}

void QXLive_RootController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& table,
                                                              const ui::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
    const auto course = models.at(static_cast<std::size_t>(indexPath.section));
    if (course->isUserBuy != 0) {
        livelist::pushLessons(*this, *course);
        return;
    }
    openSalesPage(course);
}

void QXLive_RootController::openSalesPage(const QXLiveListModelPtr& course) {
    if (credentialsInFlight) return;
    std::optional<std::string> account;
    std::optional<std::string> password;
    fnd::Value record = YVLoginManager::loginRead();
    if (record["loginType"].isText() && record["loginType"].stringValue() == "user") {
        fnd::Value name = fnd::UserDefaults::standard().objectForKey("name");
        if (name.isText()) account = name.stringValue();
        password = YVLoginManager::rememberedPassword();
    }
    credentialsInFlight = true;
    QXLive_ViewModel::sharedViewModel()->requestUserCredentialsWithAccount(
        account, password, std::string(kPlatform),
        fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(
            this,
            [this, course](const std::shared_ptr<QXHttpObject>& envelope) { credentialsArrived(course, envelope); }));
}

void QXLive_RootController::credentialsArrived(const QXLiveListModelPtr& course,
                                               const std::shared_ptr<QXHttpObject>& envelope) {
    credentialsInFlight = false;
    if (!envelope->isValid()) {
        showHUDWithText(envelope->respDesc.stringValue());
        return;
    }
    const fnd::Value credentials = envelope->originalData["credentials"];
    if (!credentials.isText() && !credentials.isNumber()) {
        showHUDWithText("用户登录状态有问题");
        return;
    }
    InAppWebPage* page = nullptr;
    auto screen = screens::makeScreenAnswering("QXWebViewController", page);
    if (!screen) return;
    page->setStartTitle("直播课");
    page->setCourseTitle(course->courseTitle);
    page->setStartURL(fnd::format("%@liveCourse/info?courseId_=%@&_credentials_to_log=%@",
                                  QXSystemConfig::sharedQXSystemConfig()->HomeUrl(), sec::percentEncode(course->id),
                                  sec::percentEncode(credentials.stringValue())));
    screen->fd_prefersNavigationBarHidden = false;
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void QXLive_RootController::onMyCourse(const fnd::ObjectPtr&) {
    auto courses = newThis<QXLive_MyCourseListViewController>();
    auto navigation = navigationController();
    if (courses && navigation) navigation->pushViewController(courses, true);
}

void QXLive_RootController::onDismiss() {
    view()->endEditing(true);
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
