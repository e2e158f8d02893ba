// Leads the phone binding that some mock sign-ups need: takes the hand-over
// from the sign-up, shows the bind screen, requests the SMS code with a 60 s
// resend countdown on the mission scheduler, asks whether the phone belongs
// to another account (and lets the candidate confirm taking it over), binds
// it, lets the candidate set the phone's password, and resumes the sign-up:
// the order for a hand-over of type 1, else the exam room (status 1) or the
// mock list (status 0).
//
// Heard: kPushToUserUserBindTelphoneNumberVcNotification (the hand-over),
// "kPushToUserSetUpNewPasswordVcNotification" (bind),
// "kRequestBindVertifyCodeNotification" (SMS code),
// "kSetUpNewPhonePasswordNotification" (the password), and the two logout
// notifications, after which the bind and password screens are made afresh
// (what they held belonged to the user who left).
// A bind check that fails or comes back invalid binds nothing: only a valid
// answer that the phone is free binds at once. One binding (its check and
// bind) and one password at a time: a confirm meanwhile sends nothing.
//
// Registered on the facade under its class name by the user module.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/QXUserAccountSecurityProxy.h"
#include "account/QXUserBindPhoneViewController.h"
#include "account/QXUserSetUpNewPasswordViewController.h"
#include "core/OneSendAtATime.h"
#include "core/UQMissionMaster.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/NotificationTable.h"
#include "platform/ui/AlertView.h"

class QXUserAccountSecurityMediator : public mvc::Mediator, public ui::AlertViewDelegate {
public:
    static constexpr long kTakeOverAlertTag = 11394755;

    ~QXUserAccountSecurityMediator() override;

    void initializeMediator() override;
    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;
    void onRemove() override;

    std::shared_ptr<QXUserBindPhoneViewController> fetchBindVc();
    std::shared_ptr<QXUserSetUpNewPasswordViewController> fetchPasswordVc();

    // Calls back (when given) with whether the phone is bound elsewhere; a
    // failed or invalid check shows the failure toast and calls nothing.
    void checkPhoneBindStatus(const std::string& phone,
                              std::function<void(bool bound, const std::string& phone)> callback);
    void showTipsWithPhoneNumber(const std::string& phone);
    void bindPhoneNumber(const fnd::Value& bindInfo);
    void onBindPhoneNumberWitgInfoMap(const fnd::Value& infoMap);
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

    // The ticks of the running countdown (one counter for the process).
    static int tickCount();

    std::uint64_t mBindBehaviorType = 0;
    fnd::Value mOrderInfoMap;
    fnd::Value mBindInfoMap;
    std::shared_ptr<UQMissionMaster> mUQMissionMaster;
    std::string mLastMissionName;
    std::shared_ptr<QXUserBindPhoneViewController> mBindVc;
    std::shared_ptr<QXUserSetUpNewPasswordViewController> mPasswordVc;

private:
    // Each notification heard and what it does.
    static const mvc::NotificationTable<QXUserAccountSecurityMediator>& notifications();
    void handOver(const mvc::Notification& notification);
    // After a logout: the bind and password screens are made afresh.
    void forgetTypedScreens();
    void requestCode(const fnd::Value& body);
    void confirmBind(const fnd::Value& body);
    void setUpPassword(const fnd::Value& password);
    void resumeSignUp();
    bool countdownTick();
    void clearCountdown();
    std::shared_ptr<QXUserAccountSecurityProxy> proxy() const;

    OneSendAtATime bindings_;
    OneSendAtATime passwords_;
};
