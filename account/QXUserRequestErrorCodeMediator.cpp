/*
 * Takes the error-code notification, hands the reply back to the caller's callback on a later
 * main-queue turn, and alerts for the codes the user must see. Every alert names this mediator as
 * its delegate, so any button press goes to alertView_clickedButtonAtIndex. That method pushes the
 * login scene on a later main-queue turn, unless a login screen is already on top.
 */
#include "account/QXUserRequestErrorCodeMediator.h"

#include "account/YVLoginViewController.h"
#include "core/NavigationAccess.h"
#include "core/QXUserErrorCodeHandleModel.h"
#include "core/ScreenFactory.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"

QD_REGISTER_CLASS(QXUserRequestErrorCodeMediator);

namespace {

constexpr const char* kErrorCodeNotification = "kForRequestErrorCodeHandleNotification";
constexpr const char* kAlertTitle = "系统提示";

}  // namespace

std::vector<std::string> QXUserRequestErrorCodeMediator::listNotificationInterests() {
    return {kErrorCodeNotification};
}

void QXUserRequestErrorCodeMediator::handleNotification(const mvc::Notification& notification) {
    // The interest list holds only this name; the check keeps any other notification from being
    // read as this model.
    if (notification.name() != kErrorCodeNotification) return;
    auto model = notification.body().objectAs<QXUserErrorCodeHandleModel>();
    if (!model) return;
    // The reply goes back for every code, including ones with no alert (2, say), before any alert
    // is built.
    handBack(model);
    showAlertForModel(*model);
}

void QXUserRequestErrorCodeMediator::handBack(const std::shared_ptr<QXUserErrorCodeHandleModel>& model) const {
    if (!model->mCallback) return;
    // After this handling has finished, so the alert is up when the caller runs.
    fnd::dispatchAsyncMain([model] { model->mCallback(model->task, model->responsObject); });
}

void QXUserRequestErrorCodeMediator::showAlertForModel(const QXUserErrorCodeHandleModel& model) {
    const long long code = model.errorNumber.integerValue();
    std::shared_ptr<ui::AlertView> alert;
    auto delegate = self<QXUserRequestErrorCodeMediator>();
    // 995 falls in this range and shows the server's "respDesc"; a nil one gives an empty message.
    // Codes outside the three cases leave `alert` empty and nothing is shown.
    if (code >= 994 && code <= 996) {
        fnd::Value message = model.responsObject.safeObjectForKey("respDesc");
        alert = ui::AlertView::make(kAlertTitle, message.isNil() ? std::string() : message.stringValue(), delegate,
                                    "重新输入");
    } else if (code == 958) {
        alert = ui::AlertView::make(kAlertTitle, "您的账号已经在其他设备登录，此设备已经被强制挤下线", delegate,
                                    "重新登录");
    } else if (code == 1) {
        alert = ui::AlertView::make(kAlertTitle, "你还未登录", delegate, "重新登录");
    }
    if (alert) alert->show();
}

void QXUserRequestErrorCodeMediator::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>&, long) {
    auto navigation = NavigationAccess::current();
    if (!navigation) return;
    if (fnd::isKindOf<YVLoginViewController>(navigation->curTopViewController())) return;
    // The navigation is looked up again inside pushLoginScreen, because the stack may have changed
    // by the time it runs.
    fnd::dispatchAsyncMain(&QXUserRequestErrorCodeMediator::pushLoginScreen);
}

void QXUserRequestErrorCodeMediator::pushLoginScreen() {
    auto navigation = NavigationAccess::current();
    auto stack = navigation ? navigation->curNavigationController() : nullptr;
    if (!stack) return;
    if (auto login = screens::instantiate("Main", "YVLoginViewController")) stack->pushViewController(login, true);
}
