// The bind-phone screen of the mock sign-up (scene
// "QXUserBindPhoneViewController" of the storyboard "QXUserAccountSecurity"):
// a phone number, the characters of a picture code and the SMS code. It only
// checks what was typed and tells the account-security mediator, which does
// the server work and writes the resend countdown into the get-code button.
// Every appearance shows a fresh picture code. Its back button returns to the
// mock detail screen.
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "shell/QXUViewController.h"
#include "shell/RunsVerificationCodeView.h"

class QXUserBindPhoneViewController : public QXUViewController {
public:
    void viewWillAppear(bool animated) override;
    void touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;
    bool navigationShouldPopOnBackButton() override;

    // Rules 1 and 2, then "kRequestBindVertifyCodeNotification" {"text", "typ": 1, "func": 3}.
    void onGetSMSCode(const fnd::ObjectPtr& sender);
    // Rules 1 to 3, then "kPushToUserSetUpNewPasswordVcNotification" {"account", "type": 1, "code"}.
    void onConfirm(const fnd::ObjectPtr& sender);

    // The width of the get-code button (its right edge stays).
    void setSMSCodeButtonWidth(double width);

    std::weak_ptr<RunsVerificationCodeView> mpCodeView;
    std::weak_ptr<ui::TextField> mpUserPhoneNumberTextField;
    std::weak_ptr<ui::TextField> mpGraphicalCodeTextField;
    std::weak_ptr<ui::TextField> mpSMSVerificationCodeTextField;
    std::shared_ptr<ui::Button> mSMSCodeButton;

    static void outlets(ui::OutletTable<QXUserBindPhoneViewController>& table);

private:
    // The first failing rule's message (the SMS code only when asked).
    std::optional<std::string> firstProblem(bool withSMSCode) const;
};
