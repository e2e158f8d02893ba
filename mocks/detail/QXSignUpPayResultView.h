// The panel laid over the sign-up form when the payment has answered: the
// mock (name, setter, price), the contact phone and one of three tips
// views by status: 0 paid with the exam to come (the time tip), 1 paid with
// the exam open now ("进入考场"), 2 payment failed ("重新支付", which slides
// the panel away for another attempt). The bind buttons (one in each paid
// view) offer the phone binding for a paid mock while no valid phone is
// bound.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "mocks/lists/QXOnlineMockModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class QXSignUpPayResultView : public ui::View {
public:
    enum Status : long { PaidExamToCome = 0, PaidExamOpen = 1, PaymentFailed = 2 };

    static std::shared_ptr<QXSignUpPayResultView> make(const ui::Rect& frame);

    // Paid with the exam less than a minute away (or open): 1; paid otherwise: 0; not paid: 2.
    static Status statusFor(bool paid, long long leftHourToExam);
    // "记得%@月%@日%@:%@准时来参加考试哦!" with the start (milliseconds) in the device's zone.
    static std::string timeTip(long long startTime);

    void setInfoModel(const std::shared_ptr<QXOnlineMockModel>& model);
    void showTipsViewWithStatus(long status);
    void checkBindBtnStatus();
    void setPhoneNumberStr(const std::string& phone);
    const std::string& phoneNumberStr() const { return phoneNumberStr_; }
    long status() const { return status_; }

    void onGotoExam(const fnd::ObjectPtr& sender);
    void onGotoPay(const fnd::ObjectPtr& sender);
    void onOneViewBind(const fnd::ObjectPtr& sender);
    void onTwoViewBind(const fnd::ObjectPtr& sender);

    std::shared_ptr<QXOnlineMockModel> mMocksModel;
    std::shared_ptr<ui::Label> _mpItemNameLabel;
    std::shared_ptr<ui::TextField> _mpVolumePeopleLabel;
    std::shared_ptr<ui::Label> _mpItemPriceLabel;
    std::shared_ptr<ui::Label> _mpTimeTipsLabelOne;
    std::shared_ptr<ui::Label> _mpTimeTipsLabelTwo;
    std::shared_ptr<ui::TextField> _mpPehoneNumberFiled;
    std::shared_ptr<ui::View> _mpPaySuccessNonExamTipsView;
    std::shared_ptr<ui::View> _mpPaySuccessAndExamTipsView;
    std::shared_ptr<ui::View> _mpPayFailureTipsView;
    std::shared_ptr<ui::Button> _mpOneViewBindBtn;
    std::shared_ptr<ui::Button> _mpTwoViewBindBtn;
    std::array<std::shared_ptr<ui::View>, 3> mTipsViewArray;

private:
    void build();
    std::shared_ptr<ui::View> tipsView(const std::string& heading, std::uint32_t colour,
                                       const std::vector<std::shared_ptr<ui::View>>& parts);
    std::shared_ptr<ui::Button> button(const std::string& title, const std::string& identifier, std::uint32_t colour,
                                       void (QXSignUpPayResultView::*action)(const fnd::ObjectPtr&));
    void askForBinding(long status);

    std::string phoneNumberStr_;
    long status_ = PaidExamToCome;
};
