// Push messages: sets the push service up, shows the service's alert for a
// push opened from the background, and turns the pending message (held by
// "QXUMProxy") into an alert and then into a screen.
//
// The message alert (title and text of the message, "关闭" / "查看") is
// bound to the message it shows: a push arriving while it is up does not
// change what "查看" opens. Showing takes the pending message, so each
// message is offered once (a forced login, type 3, happens once). A message
// whose id equals the last one opened is not shown again.
//
// "查看" by the message's "type": 1, 2, 4 → the read report
// "sysmsg/editRead" {"id"} unless "isRead" (reply not looked at), then the
// message detail (a new screen each time, replacing a detail on top);
// 5 → "versionHref" with the system's URL opener; any other → the message's
// page by id ("YVWebShowViewController"). Type 3 shows no alert: it goes the
// error road with code 1 ("kForRequestErrorCodeHandleNotification"), which
// asks for a new login.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/mvc/Proxy.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

class QXUMMessagePushProxy : public mvc::Proxy, public ui::AlertViewDelegate {
public:
    static constexpr long kServiceAlertTag = 4582858;

    // Starts the push service with the key and the launch options, registers
    // for remote notifications (the service delivers pushes to the
    // application from then on) and turns its own alert and logging off.
    virtual void PushletSetUp(const fnd::Value& launchOptions, const std::string& appKey);
    // The service's alert: title "QuorexDurel", the payload's "aps" → "alert"
    // text, "取消" / "确定", both only closing it.
    virtual void UMdidReceiveRemoteNotification(const fnd::Value& payload);
    // The message alert for the pending message, as above.
    virtual void showPushMessage();
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;
    // A new message detail screen showing the message.
    std::shared_ptr<ui::ViewController> fecthMsgVcWithMap(const fnd::Value& message);

    // The id of the last message opened from its alert.
    long long mLastMsgId = 0;
    // The detail screen made last.
    std::weak_ptr<ui::ViewController> mMessageDetailVC;

private:
    void openMessage(const fnd::Value& message);
    void openMessageDetail(const fnd::Value& message);
    void reportRead(const fnd::Value& message);

    // Each message alert that is up, with the message it shows.
    std::map<const ui::AlertView*, fnd::Value> mAlertMessages;
};
