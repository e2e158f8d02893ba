/*
 * Handles step 1 of password recovery. `codeClick` checks the account and asks for a recovery code
 * ("2") through `YVCodeRequest`, using the button countdown. `submit` checks the typed code with
 * "user/checkCode". On success it keeps that code and segues to "findPass2", and `prepareForSegue`
 * hands the type, account and code to step 2.
 */
#include "account/YVFindPassViewController.h"

#include "account/YVCodeRequest.h"
#include "account/YVFindPass2ViewController.h"
#include "account/YVJudgePhoneNumber.h"
#include "core/ServerRequest.h"
#include "platform/foundation/Text.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/StoryboardSegue.h"

QD_REGISTER_UI_CLASS(YVFindPassViewController);

namespace {}  // namespace

void YVFindPassViewController::outlets(ui::OutletTable<YVFindPassViewController>& table) {
    table.outlet("nameTF", &YVFindPassViewController::nameTF)
        .outlet("password", &YVFindPassViewController::password)
        .outlet("codeBtn", &YVFindPassViewController::codeBtn)
        .outlet("codeLabel", &YVFindPassViewController::codeLabel)
        .action("codeClick:", &YVFindPassViewController::codeClick)
        .action("submit:", &YVFindPassViewController::submit);
}

void YVFindPassViewController::viewDidLoad() {
    // Step 1 gives no feedback while typing.
    observesTextChanges = false;
    YVAccountFormViewController::viewDidLoad();
    // Made once the outlets are bound. It uses the default finish, turning the label white at 0.
    countdown = std::make_shared<YVCodeCountdown>(codeBtn, codeLabel);
}

void YVFindPassViewController::viewWillDisappear(bool animated) {
    YVAccountFormViewController::viewWillDisappear(animated);
    // Coming back from step 2 shows a fresh button.
    countdown->reset(true);
}

void YVFindPassViewController::codeClick(const fnd::ObjectPtr&) {
    std::string account = textOf(nameTF);
    // Anything not an email is treated as a phone number.
    bool phone = !YVJudgePhoneNumber::isEmail(account);
    // A true result from `checkAccount` is handled as a bad account.
    if (account.empty() || YVJudgePhoneNumber::checkAccount(account, phone)) {
        ui::StatusHUD::showErrorWithStatus("请输入正确的手机号/邮箱!");
        return;
    }
    // `typ` is kept for both the request and the segue.
    typ = phone ? "1" : "2";
    getYanZhengMa();
}

void YVFindPassViewController::getYanZhengMa() {
    // With no filter, every refusal's text is shown; a transport failure shows "请检查网络".
    YVCodeRequest::requestCode("2", typ, textOf(nameTF), countdown, nullptr, "请检查网络");
}

void YVFindPassViewController::submit(const fnd::ObjectPtr&) {
    std::string account = textOf(nameTF);
    std::string code = textOf(password);
    if (account.empty()) {
        ui::StatusHUD::showErrorWithStatus("请输入注册或绑定的手机号/邮箱");
        return;
    }
    if (code.empty()) {
        ui::StatusHUD::showErrorWithStatus("请输入验证码");
        return;
    }
    if (YVJudgePhoneNumber::isEmail(account)) {
        typ = "2";
    } else {
        // A non-email of 11 UTF-16 units counts as a phone ("1"). Any other length, for example
        // 10, is sent as type "2".
        typ = fnd::text::utf16Length(account) == 11 ? "1" : "2";
    }
    fnd::Value parameters(fnd::Dictionary{{"uType", typ}, {"uName", account}, {"code", code}});
    sendOnce(ServerRequest{"user/checkCode", parameters, ServerRequest::Road::OldStyle},
             [this, code](const ServerAnswer& answer) {
                 if (!answer) {
                     if (answer.error().refused()) ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
                     return;
                 }
                 ui::StatusHUD::showSuccessWithStatus(answer->respDesc());
                 // The code must be stored before the segue, because `prepareForSegue` reads
                 // `checkedCode`.
                 checkedCode = code;
                 performSegueWithIdentifier("findPass2", nullptr);
             });
}

void YVFindPassViewController::prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue,
                                               const fnd::ObjectPtr& sender) {
    ui::ViewController::prepareForSegue(segue, sender);
    // Segues to any other screen pass nothing.
    auto next = std::dynamic_pointer_cast<YVFindPass2ViewController>(segue->destinationViewController());
    if (!next) return;
    next->setUType(typ);
    next->setUName(textOf(nameTF));
    next->setCode(checkedCode);
}
