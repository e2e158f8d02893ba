// The password change, the scene "YVReviseViewController" of the storyboard
// "Main" (the account-security menu's segue "gotorevise"): the old password,
// the new one (6 to 18 characters, not only blanks) and the new one again.
// "user/editPass" sends both as typed; when the server accepts, the new
// password goes into the login-type record through YVLoginManager (which
// keeps passwords in the credential store) and the screen closes.
#pragma once

#include <memory>

#include "account/YVAccountFormViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"

class YVReviseViewController : public YVAccountFormViewController {
public:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The match mark beside the repeat, while the repeat is edited.
    void change() override;
    // Checks the three fields and sends the change.
    void submit(const fnd::ObjectPtr& sender);

    std::weak_ptr<ui::TextField> pass1;  // the old password
    std::weak_ptr<ui::TextField> pass2;  // the new password
    std::weak_ptr<ui::TextField> pass3;  // the new password again
    std::weak_ptr<ui::ImageView> tfimg;

    static void outlets(ui::OutletTable<YVReviseViewController>& table);
};
