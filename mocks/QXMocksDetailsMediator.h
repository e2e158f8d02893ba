// The mock detail screen and its sign-up; registered on the facade under its
// class name by the mock module.
//
// Heard: kOnlineMockUMShareNotification (from every mock screen) shows the
// share picker (QXOnlineMockSharePicker); kPushToMocksSignUpVCNotification
// (the mock) opens the sign-up form, after the free sign-up's bind check
// for a free mock; kPushToViewTranscriptsVCNotification (the mock) asks
// for its results with its `questionSubjectId`;
// kPushToOnlineMockDetailVcNotification (the mock) shows the detail.
//
// The detail and the form are one kept screen each, made on first use and
// given the next mock after that; a kept screen already in the stack is
// gone back to, never pushed twice.
//
// The free sign-up (`checkBind`) orders at once with the bound phone, or,
// with none, asks "你需要绑定手机号才能报名，立即去绑定" and hands the order to
// the phone binding (kPushToUserUserBindTelphoneNumberVcNotification,
// type "1"), which places it once the phone is bound.
#pragma once

#include <memory>

#include "mocks/QXOnlineMockDetailsViewController.h"
#include "mocks/QXOnlineMockSharePicker.h"
#include "mocks/detail/QXOnlineSiguUpViewController.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/NotificationTable.h"
#include "platform/ui/AlertView.h"

class QXMocksDetailsMediator : public mvc::Mediator, public ui::AlertViewDelegate {
public:
    static constexpr long kBindAlertTag = 15589948;

    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;
    void onRemove() override;

    std::shared_ptr<QXOnlineMockDetailsViewController> fetchDetailsVC(const std::shared_ptr<QXOnlineMockModel>& model);
    std::shared_ptr<QXOnlineSiguUpViewController> fetchSingUpVC(const std::shared_ptr<QXOnlineMockModel>& model);
    void checkBind(const std::shared_ptr<QXOnlineMockModel>& model);
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

    const std::shared_ptr<QXOnlineMockSharePicker>& sharePicker() const { return sharePicker_; }
    fnd::Value mOrderInfodict;

private:
    // Each notification heard and what it does.
    static const mvc::NotificationTable<QXMocksDetailsMediator>& notifications();
    void signUp(const std::shared_ptr<QXOnlineMockModel>& model);
    static void show(const std::shared_ptr<ui::ViewController>& screen, bool animated,
                     const std::function<void()>& refill);

    std::shared_ptr<QXOnlineMockDetailsViewController> _mpOnlineMockDeatilsVC;
    std::shared_ptr<QXOnlineSiguUpViewController> _mpSignUpVC;
    std::shared_ptr<QXOnlineMockSharePicker> sharePicker_ = std::make_shared<QXOnlineMockSharePicker>();
};
