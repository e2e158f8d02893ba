// Password recovery, step 1: the scene "YVFindPassViewController" of the
// storyboard "Main" (the login screen's segue "Forget"). The candidate types
// the registered phone number or e-mail address, asks for a code ("vcode"
// with "func" "2", with the resend countdown) and has it checked
// ("user/checkCode"); a checked code leads by the segue "findPass2" to
// step 2, which receives the account, its type and the checked code (the
// server resets a password only with it).
#pragma once

#include <memory>
#include <string>

#include "account/YVCodeCountdown.h"
#include "account/YVAccountFormViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

class YVFindPassViewController : public YVAccountFormViewController {
public:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr& sender) override;

    // The get-code button: checks the account and asks for a code.
    void codeClick(const fnd::ObjectPtr& sender);
    // The next button: checks the code with the server.
    void submit(const fnd::ObjectPtr& sender);

    std::string typ = "1";  // "1" phone number, "2" e-mail address
    std::shared_ptr<YVCodeCountdown> countdown;

    std::weak_ptr<ui::TextField> nameTF;
    std::weak_ptr<ui::TextField> password;  // the verification code
    std::weak_ptr<ui::Button> codeBtn;
    std::weak_ptr<ui::Label> codeLabel;

    static void outlets(ui::OutletTable<YVFindPassViewController>& table);

private:
    void getYanZhengMa();
    // The code the server accepted, handed to step 2.
    std::string checkedCode;
};
