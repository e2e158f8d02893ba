// The push and analytics service adapter. It holds the pending push message
// (the one to show when the application becomes active) and shows it.
#pragma once

#include "platform/foundation/Value.h"
#include "platform/mvc/Proxy.h"

class QXUMProxy : public mvc::Proxy {
public:
    // Sets the share and analytics services up with the launch options (the
    // push service joins with the push messages).
    virtual void UMSetUp(const fnd::Value& launchOptions);
    // Keeps a message as the pending one.
    virtual void collectHistoryMessage(const fnd::Value& message);
    // Shows the pending message.
    virtual void showPushMessage();
    // Hands a push payload to the push service's own alert.
    virtual void UMdidReceiveRemoteNotification(const fnd::Value& payload);

    fnd::Value mHistroyMessageMap;
};
