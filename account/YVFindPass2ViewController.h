// Password recovery, step 2: the scene "YVFindPass2ViewController" of the
// storyboard "Main" (step 1's segue "findPass2"). The candidate types the new
// password twice (6 to 19 characters); "user/backPass" sends it with the
// account, its type and the code step 1 had checked, and a reset returns to
// the login screen below, discarding both steps. Nothing is stored.
#pragma once

#include <memory>
#include <string>

#include "account/YVAccountFormViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"

class YVFindPass2ViewController : public YVAccountFormViewController {
public:
    void setUType(std::string value) { uType = std::move(value); }
    void setUName(std::string value) { uName = std::move(value); }
    void setCode(std::string value) { code = std::move(value); }

    // Tick and cross beside the two fields while typing.
    void change() override;
    // Checks the two entries and sends the new password.
    void submit(const fnd::ObjectPtr& sender);

    std::string uType;
    std::string uName;
    // The verification code step 1 had checked: the proof the server asks for.
    std::string code;

    std::weak_ptr<ui::TextField> nameTF;  // the new password
    std::weak_ptr<ui::TextField> codeTF;  // the new password again
    std::weak_ptr<ui::ImageView> name_img;
    std::weak_ptr<ui::ImageView> code_img;

    static void outlets(ui::OutletTable<YVFindPass2ViewController>& table);

private:
    void returnToLogin();
};
