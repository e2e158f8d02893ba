/*
 * Sets the push service up and turns the pending push message into an alert and then a screen.
 * showPushMessage takes the message from QXUMProxy and keeps it in mAlertMessages under its
 * alert's address. The button handler takes that entry back out and routes it by type through
 * openMessage. Detail screens go on the current navigation stack.
 */
#include "core/QXUMMessagePushProxy.h"

#include "core/MessageDetailPage.h"
#include "core/MessageWebPage.h"
#include "core/NavigationAccess.h"
#include "core/QXUMProxy.h"
#include "core/QXUserErrorCodeHandleModel.h"
#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "core/WQClient.h"
#include "platform/foundation/Log.h"
#include "platform/services/PushService.h"
#include "platform/ui/Application.h"

QD_REGISTER_CLASS(QXUMMessagePushProxy);

namespace {

// dynamic_cast of a null pointer yields null, so an empty stack top counts as not a detail.
bool isMessageDetail(const std::shared_ptr<ui::ViewController>& screen) {
    return dynamic_cast<MessageDetailPage*>(screen.get()) != nullptr;
}

std::shared_ptr<ui::NavigationController> currentNavigation() {
    auto navigation = NavigationAccess::current();
    // Null when there is no current navigation access, so callers check before pushing.
    return navigation ? navigation->curNavigationController() : nullptr;
}

}  // namespace

void QXUMMessagePushProxy::PushletSetUp(const fnd::Value& launchOptions, const std::string& appKey) {
    auto& service = services::PushService::shared();
    service.startWithAppkey(appKey, launchOptions);
    // Every payload the service delivers is forwarded to the application as one of its own remote
    // notifications.
    service.setReceiver(
        [](const fnd::Value& payload) { ui::Application::sharedApplication()->receiveRemoteNotification(payload); });
    service.registerForRemoteNotifications();
    ui::Application::sharedApplication()->registerForRemoteNotifications();
    service.setAutoAlert(false);
    service.setLogEnabled(false);
}

void QXUMMessagePushProxy::UMdidReceiveRemoteNotification(const fnd::Value& payload) {
    auto& service = services::PushService::shared();
    // Auto alert is kept off before the service sees the payload, so the alert built below is the
    // one shown.
    service.setAutoAlert(false);
    service.didReceiveRemoteNotification(payload);
    auto alert = ui::AlertView::make("QuorexDurel", textfields::textOrEmpty(payload["aps"].safeObjectForKey("alert")),
                                     self<QXUMMessagePushProxy>(), "取消", {"确定"});
    // The tag marks the service alert, which the button handler ignores, so neither of its buttons
    // opens anything.
    alert->tag = kServiceAlertTag;
    alert->show();
}

void QXUMMessagePushProxy::showPushMessage() {
    auto holder = WQClient::getInstance()->retrieveProxyAs<QXUMProxy>("QXUMProxy");
    if (!holder) return;
    // Taking clears the pending message, so a second call with nothing newly collected returns
    // here.
    fnd::Value message = holder->takeHistoryMessage();
    if (message.isNil()) return;
    // The service hears of the message even when it is then skipped as a repeat or handled as type
    // 3.
    services::PushService::shared().didReceiveRemoteNotification(message);
    // mLastMsgId is set only when a detail opens, so after message 7's detail was opened a pending
    // message with id 7 shows nothing.
    if (message.safeObjectForKey("id").integerValue() == mLastMsgId) return;
    if (message.safeObjectForKey("type").integerValue() == 3) {
        auto model = std::make_shared<QXUserErrorCodeHandleModel>();
        model->errorNumber = fnd::Value(1);
        WQClient::getInstance()->sendNotification("kForRequestErrorCodeHandleNotification", fnd::Value(model));
        return;
    }
    auto alert = ui::AlertView::make(textfields::textOrEmpty(message.safeObjectForKey("title")),
                                     textfields::textOrEmpty(message.safeObjectForKey("content")),
                                     self<QXUMMessagePushProxy>(), "关闭", {"查看"});
    // Keyed by the alert's address; the entry stays until a button of that alert is pressed.
    mAlertMessages[alert.get()] = message;
    alert->show();
}

void QXUMMessagePushProxy::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                                                          long buttonIndex) {
    // A null alert is ignored, and service alerts are never in the map.
    if (!alertView || alertView->tag == kServiceAlertTag) return;
    auto found = mAlertMessages.find(alertView.get());
    if (found == mAlertMessages.end()) return;
    // Moved out and erased before opening, so the message outlives the erase and a second press
    // finds nothing.
    fnd::Value message = std::move(found->second);
    mAlertMessages.erase(found);
    // Index 1 opens the message; any other index only drops the entry.
    if (buttonIndex == 1) openMessage(message);
}

void QXUMMessagePushProxy::openMessage(const fnd::Value& message) {
    const long long type = message.safeObjectForKey("type").integerValue();
    if (type == 1 || type == 2 || type == 4) return openMessageDetail(message);
    if (type == 5) {
        const std::string address = textfields::textOrEmpty(message.safeObjectForKey("versionHref"));
        if (!address.empty()) ui::Application::sharedApplication()->openURL(address);
        return;
    }
    // Any remaining type opens the web page by id; nothing is pushed if the scene is not a
    // MessageWebPage.
    auto screen = screens::instantiate("Main", "YVWebShowViewController");
    auto page = dynamic_cast<MessageWebPage*>(screen.get());
    if (!page) return;
    page->setId1(textfields::textOrEmpty(message.safeObjectForKey("id")));
    screens::pushOnCurrentNavigation(screen, true);
}

void QXUMMessagePushProxy::openMessageDetail(const fnd::Value& message) {
    // The read report goes out first, and its reply is not waited for.
    if (!message.safeObjectForKey("isRead").boolValue()) reportRead(message);
    // Recorded even when no navigation stack is found below, so showPushMessage will still skip
    // this id.
    mLastMsgId = message.safeObjectForKey("id").integerValue();
    auto stack = currentNavigation();
    if (!stack) return;
    // Popping without animation before the animated push leaves one detail: opening message 8 over
    // message 7's detail replaces it.
    if (isMessageDetail(stack->topViewController())) stack->popViewControllerAnimated(false);
    if (auto detail = fecthMsgVcWithMap(message)) stack->pushViewController(detail, true);
}

void QXUMMessagePushProxy::reportRead(const fnd::Value& message) {
    fnd::Value id = message.safeObjectForKey("id");
    // A message without an id cannot be named in the report.
    if (id.isNil()) return;
    ServerRequest{"sysmsg/editRead", fnd::Dictionary{{"id", id}}}.send();
}

std::shared_ptr<ui::ViewController> QXUMMessagePushProxy::fecthMsgVcWithMap(const fnd::Value& message) {
    // A new screen for every message: the same screen is never on the stack twice.
    auto screen = screens::instantiate("Main", "YVMessageDetailViewController");
    auto page = dynamic_cast<MessageDetailPage*>(screen.get());
    if (!page) return nullptr;
    page->setDic(message);
    page->setIspush(message.safeObjectForKey("type").integerValue() != 4);
    // Held weakly, so it does not keep the screen alive once the stack lets it go.
    mMessageDetailVC = screen;
    return screen;
}
