/*
 * Handles the push notification by asking the results proxy for the subject's report and routing
 * the answer. No report gives a toast, a published one goes to the kept report screen, and an
 * unpublished one gets a new waiting screen. The report screen is the mediator's view component,
 * so every published report reuses the same instance.
 */
#include "mocks/QXOnlineMockExamsResultsMediator.h"

#include <algorithm>

#include "core/NavigationAccess.h"
#include "core/WQClient.h"
#include "mocks/QXOnlineMockExamsResultsProxy.h"
#include "mocks/hall/QXOnlineMockAssignmentViewController.h"
#include "platform/foundation/OwnerBound.h"

QD_REGISTER_CLASS(QXOnlineMockExamsResultsMediator);

namespace {

// The navigation controller that NavigationAccess reports as current, or null when there is no
// access.
std::shared_ptr<ui::NavigationController> currentNavigation() {
    auto access = NavigationAccess::current();
    return access ? access->curNavigationController() : nullptr;
}

}  // namespace

std::vector<std::string> QXOnlineMockExamsResultsMediator::listNotificationInterests() {
    return {kPushToOnlineMockExamResultsVCNotification, kOnlineMockExamResultsWillAppearNotification,
            kOnlineMockExamResultsWillDisappearNotification};
}

void QXOnlineMockExamsResultsMediator::handleNotification(const mvc::Notification& notification) {
    if (notification.name() == kPushToOnlineMockExamResultsVCNotification)
        showResults(notification.body().integerValue());
}

void QXOnlineMockExamsResultsMediator::showResults(long long subjectId) {
    auto results =
        WQClient::getInstance()->retrieveProxyAs<QXOnlineMockExamsResultsProxy>("QXOnlineMockExamsResultsProxy");
    if (!results) return;
    // The owner-bound callback goes to reportArrived, which receives null on any failure.
    results->requestOnlineMockExamScoreWithSubjectId(
        subjectId,
        fnd::bindToOwner<const QXMockExamScoreModelPtr&>(this, &QXOnlineMockExamsResultsMediator::reportArrived));
}

void QXOnlineMockExamsResultsMediator::reportArrived(const QXMockExamScoreModelPtr& report) {
    // Any non-zero isExamScorePublish counts as published; 0 hands the publish time to a waiting
    // screen.
    if (!report) NavigationAccess::toastInTheMiddle(kNoReport);
    else if (report->isExamScorePublish != 0) showReport(report);
    else showWaiting(report->examScorePublishTime);
}

void QXOnlineMockExamsResultsMediator::showReport(const QXMockExamScoreModelPtr& report) {
    auto navigation = currentNavigation();
    auto screen = fetchResultsVC();
    // The report is set before the navigation check, so the kept screen holds the latest report
    // even when nothing is shown.
    screen->setDataModel(report);
    if (!navigation) return;
    const auto& stack = navigation->viewControllers();
    // When the screen is already on top, setting the report is all that happens.
    if (stack.empty() || stack.back() != screen) {
        // A kept screen already in the stack is gone back to, never pushed twice.
        if (std::find(stack.begin(), stack.end(), screen) != stack.end()) navigation->popToViewController(screen, true);
        else navigation->pushViewController(screen, true);
    }
}

void QXOnlineMockExamsResultsMediator::showWaiting(const std::string& publishTime) {
    auto navigation = currentNavigation();
    if (!navigation) return;
    // Each unpublished answer pushes a fresh waiting screen.
    auto waiting = std::make_shared<QXOnlineMockAssignmentViewController>();
    waiting->setTipsContent(publishTime);
    navigation->pushViewController(waiting, true);
}

std::shared_ptr<QXOnlineMockExamResultsViewController> QXOnlineMockExamsResultsMediator::fetchResultsVC() {
    // A view component of any other type is replaced by a new results screen.
    if (auto kept = std::dynamic_pointer_cast<QXOnlineMockExamResultsViewController>(viewComponent())) return kept;
    auto screen = std::make_shared<QXOnlineMockExamResultsViewController>();
    setViewComponent(screen);
    return screen;
}
