#include "core/QXUMProxy.h"

#include "core/QXUMSocialProxy.h"
#include "core/WQClient.h"
#include "platform/foundation/Settings.h"

QD_REGISTER_CLASS(QXUMProxy);

void QXUMProxy::UMSetUp(const fnd::Value&) {
    // One application key serves the share, analytics and push services.
    const std::string appKey = fnd::Settings::shared().string("share.appKey");
    if (auto social = WQClient::getInstance()->retrieveProxyAs<QXUMSocialProxy>("QXUMSocialProxy"))
        social->UMSocialSetUpAppKey(appKey);
}

void QXUMProxy::collectHistoryMessage(const fnd::Value& message) { mHistroyMessageMap = message; }

void QXUMProxy::showPushMessage() {}

void QXUMProxy::UMdidReceiveRemoteNotification(const fnd::Value&) {}
