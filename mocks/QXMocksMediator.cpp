/*
 * Routes taps from the mock lists. Online mocks go on by notification to their details, their
 * results or the exam hall, and papers open the one kept timed paper screen. That screen is made
 * lazily from the "Main" scene and kept only when it works as a TimedPaperPage. _mpExamsVC and
 * paperPage_ are set together, so paperPage_ is usable whenever examsScreen returns a screen.
 * openPaper needs the main screen registered with QXMocksProxy, because papers are pushed on its
 * navigation controller.
 */
#include "mocks/QXMocksMediator.h"

#include <algorithm>

#include "core/NavigationAccess.h"
#include "core/ScreenFactory.h"
#include "core/TextFields.h"
#include "core/WQClient.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/lists/QXMocksProxy.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "practice/papers/YVPaperOpening.h"

QD_REGISTER_CLASS(QXMocksMediator);

namespace {

// The timed paper screen is question practice's: known by its scene.
constexpr const char* kPaperScene = "YVKaoShiDetailViewController";

}  // namespace

const mvc::NotificationTable<QXMocksMediator>& QXMocksMediator::notifications() {
    using Self = QXMocksMediator;
    using Note = mvc::Notification;
    static const mvc::NotificationTable<Self> table{
        {kPushExamOrNextVcNotification, [](Self& self, const Note& note) { self.openPaper(note.body()); }},
        {kPushToOnlineDetailsVCNotification,
         [](Self&, const Note& note) {
             // Forwarded unchanged as the detail notification.
             WQClient::getInstance()->sendNotification(kPushToOnlineMockDetailVcNotification, note.body());
         }},
        {kListViewCellTouchEventNOtificatio, [](Self& self, const Note& note) { self.routeOnlineMock(note.body()); }},
    };
    return table;
}

std::vector<std::string> QXMocksMediator::listNotificationInterests() { return notifications().names(); }

void QXMocksMediator::handleNotification(const mvc::Notification& notification) {
    notifications().dispatch(*this, notification);
}

const char* QXMocksMediator::routeOf(const QXOnlineMockModel& mock) {
    // Either status at 0 goes to details. For example, with both statuses at 1, doExamStatus 0
    // goes to the exam hall and doExamStatus 2 to the results.
    if (mock.startStatus == 0 || mock.buyerStatus == 0) return kPushToOnlineMockDetailVcNotification;
    return mock.doExamStatus != 0 ? kPushToOnlineMockExamResultsVCNotification
                                  : kMocksEnterTheExaminationRoomVCNotification;
}

void QXMocksMediator::routeOnlineMock(const fnd::Value& body) {
    auto mock = body.objectAs<QXOnlineMockModel>();
    if (!mock) return;
    const std::string route = routeOf(*mock);
    auto facade = WQClient::getInstance();
    // The results take only questionSubjectId; the other routes get the whole body.
    if (route == kPushToOnlineMockExamResultsVCNotification)
        facade->sendNotification(route, fnd::Value(mock->questionSubjectId));
    else facade->sendNotification(route, body);
}

const std::shared_ptr<ui::ViewController>& QXMocksMediator::examsScreen() {
    if (!_mpExamsVC) {
        // A miss leaves _mpExamsVC empty, so the next paper tries to make it again.
        _mpExamsVC = screens::instantiateScene("Main", kPaperScene);
        paperPage_ = screens::as<TimedPaperPage>(_mpExamsVC, std::string("Main/") + kPaperScene);
        // A screen that is not a paper page is dropped, so both members stay empty together.
        if (!paperPage_) _mpExamsVC = nullptr;
    }
    return _mpExamsVC;
}

void QXMocksMediator::openPaper(const fnd::Value& paper) {
    if (!paper.isDictionary()) return;
    auto proxy = WQClient::getInstance()->retrieveProxyAs<QXMocksProxy>("QXMocksProxy");
    auto mainScreen = proxy ? proxy->presentVC() : nullptr;
    auto navigation = mainScreen ? mainScreen->navigationController() : nullptr;
    if (!navigation) {
        fnd::logWarning("a paper was tapped with no mock main screen on show");
        return;
    }
    auto seconds = YVPaperOpening::allowedSeconds(paper.safeObjectForKey("doTime"));
    // No seconds means the time is unusable: the paper is refused with a toast and the screen is
    // never made.
    if (!seconds) {
        NavigationAccess::toastInTheMiddle(YVPaperOpening::kUnusablePaper);
        return;
    }
    const auto& screen = examsScreen();
    if (!screen) return;
    const auto& stack = navigation->viewControllers();
    if (std::find(stack.begin(), stack.end(), screen) != stack.end()) {
        // Still on the stack (under a report, say): a screen is never pushed twice.
        fnd::logWarning("the timed paper screen is still on the stack; not opened again");
        return;
    }
    // Missing fields become empty text; every value is set before startOver, so the new start uses
    // this paper.
    paperPage_->setQuestionSubjectTitle(textfields::textOrEmpty(paper.safeObjectForKey("questionSubjectTitle")));
    paperPage_->setSubjectId(textfields::textOrEmpty(paper.safeObjectForKey("subjectId")));
    paperPage_->setModuleId(textfields::textOrEmpty(paper.safeObjectForKey("moduleId")));
    paperPage_->setDoTime(*seconds);
    paperPage_->startOver();
    navigation->pushViewController(screen, true);
}
