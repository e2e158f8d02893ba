/*
 * Sets up the own-course list on top of the shared course list. It sets the title, loads the first
 * page once when the view loads, and keeps a session watcher that reads the courses again after a
 * login. A bar action opens the web version of the same list in an in-app web page.
 */
#include "live/QXLive_MyCourseListViewController.h"

#include "core/InAppWebPage.h"
#include "core/QXSystemConfig.h"
#include "core/ScreenFactory.h"
#include "platform/ui/NavigationController.h"

QD_REGISTER_SCREEN(QXLive_MyCourseListViewController);
QD_REGISTER_OUTLETS(QXLive_MyCourseListViewController);

void QXLive_MyCourseListViewController::outlets(ui::OutletTable<QXLive_MyCourseListViewController>& table) {
    table.action("onMyCourse:", &QXLive_MyCourseListViewController::onMyCourse)
        .action("onDismiss:", &QXLive_MyCourseListViewController::onDismiss);
}

void QXLive_MyCourseListViewController::viewDidLoad() {
    LiveCourseList::viewDidLoad();
    title = "我的课程";
    courses->refresh();
    // Kept under the login that 重新登录 opens, it reads the courses again for the new session.
    sessionReads_ = SessionReader::watch(self<QXLive_MyCourseListViewController>(),
                                         fnd::bindToOwner<>(courses, &PagedList::readAgain));
}

void QXLive_MyCourseListViewController::onMyCourse(const fnd::ObjectPtr&) {
    InAppWebPage* page = nullptr;
    auto screen = screens::makeScreenAnswering("QXWebViewController", page);
    // If no web-page screen can be made, nothing is pushed and no address is set.
    if (!screen) return;
    page->setStartTitle("我的课程");
    // The path is appended straight after HomeUrl with no separator added, so it lands right after
    // whatever HomeUrl ends with.
    page->setStartURL(QXSystemConfig::sharedQXSystemConfig()->HomeUrl() + "livePersonal/myCourse/list");
    screen->fd_prefersNavigationBarHidden = false;
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
