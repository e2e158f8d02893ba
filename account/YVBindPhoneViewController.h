// The older binding of a phone number or an e-mail address, the scene
// "YVBindPhoneViewController" of the storyboard "Main", opened from the
// account-security menu by the segue "gotobind" with the mode in `uType`
// ("1" a phone number, any other value an e-mail address).
//
// Both buttons check the account first (a phone number: valid mobile number,
// else "请输入正确的手机号码"; an address: valid address, else
// "请输入正确的邮箱号"). The get-code button asks "vcode" with func "3" and
// starts the 60 s resend countdown on success; the confirm button, with a
// code typed, sends "user/bind". Only when the server accepts is the typed
// account written into the user record "UserInfo" (under "telphone" or
// "email", every other entry kept) and the screen closes. Refusals show the
// server's text; a failed code request shows "请求异常", a failed binding
// nothing. Leaving the screen stops the countdown.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "account/YVAccountFormViewController.h"
#include "account/YVCodeCountdown.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TextField.h"

class YVBindPhoneViewController : public YVAccountFormViewController {
public:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void setUType(std::string value) { uType = std::move(value); }
    bool isPhoneMode() const { return uType == "1"; }

    // The get-code button.
    void codeClick(const fnd::ObjectPtr& sender);
    // The confirm button.
    void submit(const fnd::ObjectPtr& sender);
    // The account check of both buttons: nothing, or the message to show.
    std::optional<std::string> accountProblem() const;

    std::string uType;
    std::shared_ptr<YVCodeCountdown> countdown;  // `daojishu` and the timer

    std::weak_ptr<ui::TextField> nameTF;
    std::weak_ptr<ui::TextField> codeTF;
    std::weak_ptr<ui::Button> codeBtn;
    std::weak_ptr<ui::Label> codeLabel;
    std::weak_ptr<ui::ImageView> imgView;

    static void outlets(ui::OutletTable<YVBindPhoneViewController>& table);

private:
    void bindSucceeded(const std::string& account, const std::string& desc);
};
