/*
 * Connects launch code to the share and push proxies, both found on the WQClient facade by name.
 * It holds the pending push message until the push proxy takes it. It also parses the message a
 * launching push carried.
 */
#include "core/QXUMProxy.h"

#include "core/QXSimpleAPI.h"
#include "core/QXUMMessagePushProxy.h"
#include "core/QXUMSocialProxy.h"
#include "core/WQClient.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ApplicationDelegate.h"

QD_REGISTER_CLASS(QXUMProxy);

namespace {

// Null when no proxy is registered under that name; every caller checks.
std::shared_ptr<QXUMMessagePushProxy> messagePushProxy() {
    return WQClient::getInstance()->retrieveProxyAs<QXUMMessagePushProxy>("QXUMMessagePushProxy");
}

// Nil, null, and a dictionary or array with no entries count as empty, so a {} message never
// replaces a pending one.
bool isEmpty(const fnd::Value& value) {
    return value.isNil() || value.isNull() || ((value.isDictionary() || value.isArray()) && value.count() == 0);
}

}  // namespace

void QXUMProxy::UMSetUp(const fnd::Value& launchOptions) {
    // One application key serves the share, analytics and push services.
    const std::string appKey = fnd::Settings::shared().string("share.appKey");
    if (auto social = WQClient::getInstance()->retrieveProxyAs<QXUMSocialProxy>("QXUMSocialProxy"))
        social->UMSocialSetUpAppKey(appKey);
    if (auto push = messagePushProxy()) push->PushletSetUp(launchOptions, appKey);
}

void QXUMProxy::collectHistoryMessage(const fnd::Value& message) {
    if (!isEmpty(message)) mHistroyMessageMap = message;
}

// std::exchange returns the held value and leaves nil behind, so a second take returns nil.
fnd::Value QXUMProxy::takeHistoryMessage() { return std::exchange(mHistroyMessageMap, fnd::Value()); }

void QXUMProxy::showPushMessage() {
    if (auto push = messagePushProxy()) push->showPushMessage();
}

void QXUMProxy::UMdidReceiveRemoteNotification(const fnd::Value& payload) {
    if (auto push = messagePushProxy()) push->UMdidReceiveRemoteNotification(payload);
}

fnd::Value QXUMProxy::launchPushMessage(const fnd::Value& launchOptions) {
    // Options that are not a dictionary give nothing.
    if (!launchOptions.isDictionary()) return {};
    fnd::Value custom = launchOptions[ui::kLaunchOptionsRemoteNotificationKey].safeObjectForKey("custom");
    if (custom.isNil()) return {};
    // The custom field may already be a dictionary or be JSON text; only text is parsed.
    return custom.isDictionary() ? custom : QXSimpleAPI::jsonConvertObject(custom.stringValue());
}
