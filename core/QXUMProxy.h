// The push and share service adapter. At launch it sets the share and push
// services up with one application key; it holds the pending push message
// (the one to show when the application becomes active) and hands it to
// the push message proxy, which takes it: a message is shown once.
#pragma once

#include "platform/foundation/Value.h"
#include "platform/mvc/Proxy.h"

class QXUMProxy : public mvc::Proxy {
public:
    // Sets the share service and then the push service up with the
    // application key ("share.appKey") and the launch options.
    virtual void UMSetUp(const fnd::Value& launchOptions);
    // Keeps a non-empty message as the pending one; an empty one changes nothing.
    virtual void collectHistoryMessage(const fnd::Value& message);
    // Shows the pending message (QXUMMessagePushProxy::showPushMessage).
    virtual void showPushMessage();
    // Hands a push payload to the push service's own alert.
    virtual void UMdidReceiveRemoteNotification(const fnd::Value& payload);

    // The pending message, which is cleared: a message is shown once.
    fnd::Value takeHistoryMessage();

    // The message of a push that launched the application: the launch
    // options' remote notification's "custom" JSON text, parsed; nothing
    // when the application was not launched by a push.
    static fnd::Value launchPushMessage(const fnd::Value& launchOptions);

    fnd::Value mHistroyMessageMap;
};
