// The one login screen, the scene "YVLoginViewController" of the storyboard
// "Main". Whoever needs a logged-in user pushes it onto the one navigation
// controller. It checks its two fields and hands the login to the login
// mediator by facade notifications ("kForNormalLoginNotification" with
// {"uName", "password"}, "kForUserQQLoginNotification",
// "kForUserSinaLoginNotification"); the mediator takes the screen away once
// a login succeeded. It makes no request itself.
//
// The account and password of the last password login are offered again:
// the account from the user defaults ("name"), the password from the
// credential store. Leaving the screen with a field emptied forgets them.
// The social-login panel shows only while the platform status
// ("ISEnableQQWX") is 0 or absent, and follows "kReloadQQWXLogin".
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

class YVLoginViewController : public ui::ViewController, public ui::TextFieldDelegate {
public:
    std::weak_ptr<ui::TextField> nameTF;  // phone number or e-mail address
    std::weak_ptr<ui::TextField> passwordTF;
    std::weak_ptr<ui::Button> zhuceLabel;  // the registration link
    std::weak_ptr<ui::Button> wangji;      // the forgotten-password link
    std::weak_ptr<ui::Label> zhuce;        // the text beside the registration link
    std::weak_ptr<ui::Label> WJ;           // the text beside the forgotten-password link
    std::weak_ptr<ui::View> loginBgView;   // the panel of the QQ and Sina Weibo buttons

    ~YVLoginViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Shows the social-login panel when the platform status is 0, empty or absent.
    void reloadReloadQQWXLogin();

    bool textFieldShouldBeginEditing(const std::shared_ptr<ui::TextField>& textField) override;
    bool textFieldShouldReturn(const std::shared_ptr<ui::TextField>& textField) override;

    // Refuses an empty account or password with a toast; otherwise asks the
    // mediator to log in with the texts exactly as typed.
    void login(const fnd::ObjectPtr& sender);
    void regist(const fnd::ObjectPtr& sender);
    void Forget(const fnd::ObjectPtr& sender);
    void QQ(const fnd::ObjectPtr& sender);
    void SINA(const fnd::ObjectPtr& sender);

    static void outlets(ui::OutletTable<YVLoginViewController>& table);

private:
    // The field being edited.
    std::weak_ptr<ui::TextField> _currentField;

    void fillRememberedLogin();
    void forgetEmptiedFields();
    void toastAtTop(const std::string& message);
};
