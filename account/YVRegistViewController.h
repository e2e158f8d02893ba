// Registration, the scene "YVRegistViewController" of the storyboard "Main"
// (the login screen's segue "regist"): a mobile number or an e-mail address,
// the verification code sent to it ("vcode" with "func" "1", old-style), a
// password twice and the agreement, then "user/reg" through the shared
// client. The seven checks run in order and the first failure is shown as an
// error status. After a successful registration the screen pops itself;
// nothing is stored: the candidate logs in on the login screen.
#pragma once

#include <memory>
#include <string>

#include "account/YVCodeCountdown.h"
#include "account/YVAccountFormViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

class YVRegistViewController : public YVAccountFormViewController {
public:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // Switches between phone and e-mail mode, emptying the form.
    void email(const fnd::ObjectPtr& sender);
    // Checks the account field and asks for a code.
    void yanzhengma(const fnd::ObjectPtr& sender);
    // Checks the whole form and registers.
    void regist(const fnd::ObjectPtr& sender);
    // Accepts or withdraws the agreement.
    void tongyi(const fnd::ObjectPtr& sender);
    // Opens the agreement page.
    void read(const fnd::ObjectPtr& sender);
    // Live feedback while typing (the field being edited).
    void change() override;

    // The first failing check's message, or nothing when the form may go out.
    std::optional<std::string> firstProblem() const;

    bool isPhoneRegist = true;
    std::string typ = "1";  // "1" phone, "2" e-mail
    bool isRead = true;
    std::shared_ptr<YVCodeCountdown> countdown;

    std::weak_ptr<ui::TextField> nameTF;
    std::weak_ptr<ui::TextField> codeTF;
    std::weak_ptr<ui::TextField> passTF;
    std::weak_ptr<ui::TextField> pass2TF;
    std::weak_ptr<ui::ImageView> pass_img;
    std::weak_ptr<ui::ImageView> pass_img2;
    std::weak_ptr<ui::ImageView> phoneImgView;
    std::weak_ptr<ui::Label> emailLabel;
    std::weak_ptr<ui::Button> codeBtn;
    std::weak_ptr<ui::Label> codeLabel;
    std::weak_ptr<ui::Label> xieyiLabel;
    std::weak_ptr<ui::Button> selectrdBtn;

    static void outlets(ui::OutletTable<YVRegistViewController>& table);

private:
    void getYanZhengMa();
    void showTitle(const std::string& text);
};
