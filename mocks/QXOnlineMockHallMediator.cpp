#include "mocks/QXOnlineMockHallMediator.h"

#include <algorithm>

#include "core/NavigationAccess.h"
#include "core/TextFields.h"
#include "core/WQClient.h"
#include "mocks/hall/QXMocksExamHallProxy.h"
#include "platform/foundation/OwnerBound.h"
#include "shell/UIViewActivityAdditions.h"

QD_REGISTER_CLASS(QXOnlineMockHallMediator);

namespace {

std::shared_ptr<ui::NavigationController> currentNavigation() {
    auto access = NavigationAccess::current();
    return access ? access->curNavigationController() : nullptr;
}

}  // namespace

std::vector<std::string> QXOnlineMockHallMediator::listNotificationInterests() {
    return {kMocksEnterTheExaminationRoomVCNotification};
}

void QXOnlineMockHallMediator::handleNotification(const mvc::Notification& notification) {
    if (notification.name() == kMocksEnterTheExaminationRoomVCNotification)
        enterTheRoom(notification.body().objectAs<QXOnlineMockModel>());
}

void QXOnlineMockHallMediator::enterTheRoom(const std::shared_ptr<QXOnlineMockModel>& mock) {
    if (!mock) {
        NavigationAccess::toastInTheMiddle(kNoMock);
        return;
    }
    auto hallData = WQClient::getInstance()->retrieveProxyAs<QXMocksExamHallProxy>("QXMocksExamHallProxy");
    if (!hallData) return;
    auto navigation = currentNavigation();
    if (navigation) makeLoadingActivity(navigation->view(), std::string(kPreparing));
    hallData->requestDataArrayModelWithSubjectId(
        mock->questionSubjectId,
        fnd::bindToOwner<const QXOnlineMockExaminationDatasModelPtr&>(
            this, [this, mock](const QXOnlineMockExaminationDatasModelPtr& paper) { paperArrived(mock, paper); }));
}

void QXOnlineMockHallMediator::paperArrived(const std::shared_ptr<QXOnlineMockModel>& mock,
                                            const QXOnlineMockExaminationDatasModelPtr& paper) {
    auto navigation = currentNavigation();
    if (navigation) hideLoadingActivity(navigation->view());
    auto hall = fetchExamHallVC();
    if (!paper) {
        NavigationAccess::toastInTheMiddle(kNoPaper);
        return;
    }
    if (!navigation || !hall) return;
    hall->title = textfields::textOrEmpty(mock->subjectTitle);
    hall->setMHolderModel(paper);
    const auto& stack = navigation->viewControllers();
    // Entered again while it is on the stack (a link from a screen above it): back to it, never pushed twice.
    if (std::find(stack.begin(), stack.end(), hall) != stack.end()) navigation->popToViewController(hall, true);
    else navigation->pushViewController(hall, true);
}

std::shared_ptr<QXOnlineMockHallViewController> QXOnlineMockHallMediator::fetchExamHallVC() {
    if (auto kept = std::dynamic_pointer_cast<QXOnlineMockHallViewController>(viewComponent())) return kept;
    auto hall = std::make_shared<QXOnlineMockHallViewController>();
    setViewComponent(hall);
    if (auto hallData = WQClient::getInstance()->retrieveProxyAs<QXMocksExamHallProxy>("QXMocksExamHallProxy"))
        hallData->setTopHallVC(hall);
    return hall;
}
