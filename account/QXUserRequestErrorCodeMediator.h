// The receiving side of the error road: every reply whose "respCode" is not
// 0 comes here as "kForRequestErrorCodeHandleNotification" with a
// QXUserErrorCodeHandleModel. The reply goes back to the caller's success
// block (later, on the main queue), then the codes the user must hear of get
// an alert: 994–996 (a refused login, the server's text), 958 (logged in on
// another device) and 1 (not logged in). Any button of these alerts pushes
// the login scene unless a login screen is already on top.
//
// Nothing of the stored session is cleared here: it stays until the next
// login replaces it, also after 958.
//
// Registered on the facade under its class name by the account module.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Mediator.h"
#include "platform/ui/AlertView.h"

class QXUserErrorCodeHandleModel;

class QXUserRequestErrorCodeMediator : public mvc::Mediator, public ui::AlertViewDelegate {
public:
    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

private:
    void handBack(const std::shared_ptr<QXUserErrorCodeHandleModel>& model) const;
    void showAlertForModel(const QXUserErrorCodeHandleModel& model);
    static void pushLoginScreen();
};
