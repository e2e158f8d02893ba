// The password change, the scene "YVReviseViewController" of the storyboard
// "Main" (the account-security menu's segue "gotorevise"): the old password,
// the new one (6 to 18 characters, not only blanks) and the new one again.
// "user/editPass" sends both as typed; when the server accepts, the new
// password goes into the login-type record through YVLoginManager (which
// keeps passwords in the credential store) and the screen closes.
#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

class YVReviseViewController : public ui::ViewController, public ui::TextFieldDelegate {
public:
    ~YVReviseViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;

    bool textFieldShouldBeginEditing(const std::shared_ptr<ui::TextField>& textField) override;
    bool textFieldShouldReturn(const std::shared_ptr<ui::TextField>& textField) override;

    // The match mark beside the repeat, while the repeat is edited.
    void change();
    // Checks the three fields and sends the change.
    void submit(const fnd::ObjectPtr& sender);

    std::weak_ptr<ui::TextField> pass1;  // the old password
    std::weak_ptr<ui::TextField> pass2;  // the new password
    std::weak_ptr<ui::TextField> pass3;  // the new password again
    std::weak_ptr<ui::ImageView> tfimg;

    static void outlets(ui::OutletTable<YVReviseViewController>& table);

private:
    std::weak_ptr<ui::TextField> _currentField;
};
