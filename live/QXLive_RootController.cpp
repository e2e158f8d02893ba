/*
 * Runs the live-course tab. On load it sets the title and adds a my-courses bar button; each
 * appearance refreshes from the first page, and leaving stops any refresh still running. A tap on
 * a bought course pushes its lessons. Any other tap goes to openSalesPage, which asks for a
 * credential, and credentialsArrived then pushes the sales page. credentialsInFlight is set before
 * that request and cleared first thing in the answer, so only one credentials request is out at a
 * time.
 */
#include "live/QXLive_RootController.h"

#include "account/YVLoginManager.h"
#include "core/InAppWebPage.h"
#include "core/QXSystemConfig.h"
#include "core/ScreenFactory.h"
#include "live/QXLive_MyCourseListViewController.h"
#include "live/QXLive_ViewModel.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/PercentEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

QD_REGISTER_SCREEN(QXLive_RootController);
QD_REGISTER_OUTLETS(QXLive_RootController);

namespace {

// This is sent as the platform parameter of every credentials request.
constexpr const char* kPlatform = "2";

}  // namespace

void QXLive_RootController::outlets(ui::OutletTable<QXLive_RootController>& table) {
    table.action("onMyCourse:", &QXLive_RootController::onMyCourse);
}

void QXLive_RootController::viewDidLoad() {
    LiveCourseList::viewDidLoad();
    title = "课程列表";
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({0, 0, 30, 30});
    button->setImage(ui::Image::imageNamed("my_course_icon"), ui::ControlState::Normal);
    button->accessibilityIdentifier = "myCourseButton";
    button->addTarget(self<QXLive_RootController>(), &QXLive_RootController::onMyCourse,
                      ui::ControlEvent::TouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withCustomView(button));
}

void QXLive_RootController::viewWillAppear(bool animated) {
    LiveCourseList::viewWillAppear(animated);
    // The list reloads from the first page on every appearance, including a return from a lesson
    // list or a sales page.
    courses->refresh();
}

void QXLive_RootController::viewWillDisappear(bool animated) {
    LiveCourseList::viewWillDisappear(animated);
    // Ends any pull-to-refresh still running when the screen leaves.
    courses->endRefreshing();
}

void QXLive_RootController::courseSelected(const QXLiveListModelPtr& course) {
    // Any nonzero isUserBuy counts as bought.
    if (course->isUserBuy != 0) {
        pushLessons(*course);
        return;
    }
    openSalesPage(course);
}

void QXLive_RootController::openSalesPage(const QXLiveListModelPtr& course) {
    // A tap made while a request is out is dropped, not queued, even when it is for a different
    // course.
    if (credentialsInFlight) return;
    std::optional<std::string> account;
    std::optional<std::string> password;
    fnd::Value record = YVLoginManager::loginRead();
    // Account and password are only filled after a login of type "user". Otherwise both stay unset
    // and the request leaves them out.
    if (record["loginType"].isText() && record["loginType"].stringValue() == "user") {
        fnd::Value name = fnd::UserDefaults::standard().objectForKey("name");
        // A stored name that is not text leaves the account unset, while the remembered password
        // is still read.
        if (name.isText()) account = name.stringValue();
        password = YVLoginManager::rememberedPassword();
    }
    credentialsInFlight = true;
    // The tapped course is captured in the callback, so the answer opens the page for that course
    // even if other taps came in meanwhile.
    QXLive_ViewModel::sharedViewModel()->requestUserCredentials(
        account, password, std::string(kPlatform),
        fnd::bindToOwner<const ServerAnswer&>(
            this, [this, course](const ServerAnswer& answer) { credentialsArrived(course, answer); }));
}

void QXLive_RootController::credentialsArrived(const QXLiveListModelPtr& course, const ServerAnswer& answer) {
    // The flag is cleared before any check, so a failed or malformed answer still lets the next
    // tap through.
    credentialsInFlight = false;
    if (!answer) {
        showHUDWithText(QXLive_ViewModel::failureText(answer.error()));
        return;
    }
    const fnd::Value credentials = answer->data()["credentials"];
    // The credential may come as text or a number, and both are read with stringValue. Anything
    // else is shown as a login-state problem and opens nothing.
    if (!credentials.isText() && !credentials.isNumber()) {
        showHUDWithText("用户登录状态有问题");
        return;
    }
    InAppWebPage* page = nullptr;
    auto screen = screens::makeScreenAnswering("QXWebViewController", page);
    if (!screen) return;
    page->setStartTitle("直播课");
    page->setCourseTitle(course->courseTitle);
    // Both values are percent-encoded before going into the query. For example, course id 12 gives
    // courseId_=12&_credentials_to_log= followed by the encoded credential.
    page->setStartURL(fnd::format("%@liveCourse/info?courseId_=%@&_credentials_to_log=%@",
                                  QXSystemConfig::sharedQXSystemConfig()->HomeUrl(), sec::percentEncode(course->id),
                                  sec::percentEncode(credentials.stringValue())));
    screen->fd_prefersNavigationBarHidden = false;
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void QXLive_RootController::onMyCourse(const fnd::ObjectPtr&) {
    // A new my-courses screen is made on each tap. It is pushed only if both the screen and a
    // navigation controller exist.
    auto courses = newThis<QXLive_MyCourseListViewController>();
    auto navigation = navigationController();
    if (courses && navigation) navigation->pushViewController(courses, true);
}
