// The set-password screen of the phone binding (scene
// "QXUserSetUpNewPasswordViewController" of the storyboard
// "QXUserAccountSecurity"): the login password of the newly bound phone,
// typed twice. It checks the entries and hands the password to the
// account-security mediator ("kSetUpNewPhonePasswordNotification"). Its back
// button returns to the mock detail screen.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "shell/QXUViewController.h"

class QXUserSetUpNewPasswordViewController : public QXUViewController, public ui::TextFieldDelegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;
    bool navigationShouldPopOnBackButton() override;

    bool textFieldShouldBeginEditing(const std::shared_ptr<ui::TextField>&) override { return true; }
    bool textFieldShouldEndEditing(const std::shared_ptr<ui::TextField>&) override { return true; }
    void textFieldDidEndEditing(const std::shared_ptr<ui::TextField>& textField) override;

    // Refreshes the agreement icon (editing changed in the second field).
    void onTextChange(const fnd::ObjectPtr& sender);
    void onConfirm(const fnd::ObjectPtr& sender);

    void setPhoneNumberString(std::string phone) { phoneNumberString = std::move(phone); }
    std::string phoneNumberString;

    std::weak_ptr<ui::Label> mpHeadTitleLabel;
    std::weak_ptr<ui::TextField> mpFirstPasswordTF;
    std::weak_ptr<ui::TextField> mpSecondPasswordTF;
    std::weak_ptr<ui::ImageView> mpRightFlagIcon;
    std::weak_ptr<ui::Button> mpConfirmButton;

    static void outlets(ui::OutletTable<QXUserSetUpNewPasswordViewController>& table);

private:
    void stackForm();
    void refreshFlag(bool hideWhenEmpty);
};
