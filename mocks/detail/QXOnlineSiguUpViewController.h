// The sign-up form "模考报名": the mock's name, setter and price, the way of
// payment (Alipay or WeChat, WeChat each time the form is shown; none for a
// free mock) and the contact phone, which must pass the one mobile rule
// (QXSimpleAPI::checkMobileNumber) before anything is sent. The
// confirmation asks for the order (kGotoMocksPayNotification); for a free
// mock it goes through the free sign-up's bind check instead, which orders
// once (QXMocksDetailsMediator::checkBind, QXMocksPayMediator).
//
// The payment's outcome lays the result panel over the form
// (QXSignUpPayResultView): paid with the exam to come or open, or failed;
// only the outcome of the mock on show, as the outcome names its mock.
#pragma once

#include <memory>
#include <string>

#include "mocks/detail/QXOnlineMockScreen.h"
#include "mocks/detail/QXSignUpPayResultView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

class QXOnlineSiguUpViewController : public QXOnlineMockScreen, public ui::TextFieldDelegate {
public:
    static constexpr const char* kTitle = "模考报名";
    static constexpr const char* kWrongPhone = "请输入正确的手机号码！";
    static constexpr long kAlipayTag = 201604300;
    static constexpr long kWeChatTag = 201604301;

    static std::shared_ptr<QXOnlineSiguUpViewController> initWithModel(
        const std::shared_ptr<QXOnlineMockModel>& model) {
        return withModel<QXOnlineSiguUpViewController>(model);
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;

    // Shows the mock it holds now (what each showing does).
    void refill();
    void updateContent(bool paid);
    void onChooseAliPay(const fnd::ObjectPtr& sender);
    void onChooseWXPay(const fnd::ObjectPtr& sender);
    void onConfirmation(const fnd::ObjectPtr& sender);
    void textFieldDidEndEditing(const std::shared_ptr<ui::TextField>& textField) override;
    bool textFieldShouldReturn(const std::shared_ptr<ui::TextField>& textField) override;

    bool showResultView = false;
    unsigned long mPayMode = 2;
    std::string mPhoneNumberStr;
    std::shared_ptr<QXSignUpPayResultView> _mpResultView;

    std::shared_ptr<ui::TextField> _mpPhoneNumberTF;
    std::shared_ptr<ui::View> _mpBottomView;
    std::shared_ptr<ui::Label> _mpItemNameLabel;
    std::shared_ptr<ui::TextField> _mpVolumeUserNameLabel;
    std::shared_ptr<ui::Label> _mpItemPriceTopLabel;
    std::shared_ptr<ui::Label> _mpItemPriceBottomLabel;
    std::shared_ptr<ui::View> _mpPayModeView;
    std::shared_ptr<ui::Button> _mpConfirmBtn;

private:
    void buildViews();
    std::shared_ptr<ui::Button> payChoice(const std::string& title, long tag, const std::string& identifier,
                                          void (QXOnlineSiguUpViewController::*action)(const fnd::ObjectPtr&));
    void choose(long chosenTag, long otherTag, unsigned long mode);
    void showWrongPhone();
    void handlePayNotification(const mvc::Notification& notification) override;
};
