/*
 * Binds a phone number or an e-mail address, chosen by `uType`. Both buttons first run
 * accountProblem. The code button then asks for a code and drives the countdown, while submit
 * sends one bind request through the form base's sendOnce. Only an accepted answer reaches
 * bindSucceeded, which saves the account into the profile and closes the screen.
 */
#include "account/YVBindPhoneViewController.h"

#include "account/YVCodeRequest.h"
#include "account/YVJudgePhoneNumber.h"
#include "account/YVUserCenterViewController.h"
#include "core/ServerRequest.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusHUD.h"

QD_REGISTER_UI_CLASS(YVBindPhoneViewController);

namespace {

constexpr const char* kPhonePage = "BoundPhoneNumber";
constexpr const char* kEmailPage = "BoundEmail";

}  // namespace

void YVBindPhoneViewController::outlets(ui::OutletTable<YVBindPhoneViewController>& table) {
    table.outlet("nameTF", &YVBindPhoneViewController::nameTF)
        .outlet("codeTF", &YVBindPhoneViewController::codeTF)
        .outlet("codeBtn", &YVBindPhoneViewController::codeBtn)
        .outlet("codeLabel", &YVBindPhoneViewController::codeLabel)
        .outlet("imgView", &YVBindPhoneViewController::imgView)
        .action("codeClick:", &YVBindPhoneViewController::codeClick)
        .action("submit:", &YVBindPhoneViewController::submit);
}

void YVBindPhoneViewController::viewDidLoad() {
    // The form gives no feedback while typing.
    observesTextChanges = false;
    YVAccountFormViewController::viewDidLoad();
    // Built after the outlets are set, since it holds the button and the label.
    countdown = std::make_shared<YVCodeCountdown>(codeBtn, codeLabel, YVCodeCountdown::Finish::LabelStaysGrey);
    bool phone = isPhoneMode();
    if (auto icon = imgView.lock()) {
        icon->setImage(ui::Image::imageNamed(phone ? "content_账户手机.png" : "content_账户邮箱.png"));
    }
    if (auto field = nameTF.lock()) field->setPlaceholder(phone ? "请输入手机号" : "请输入邮箱号");
    title = phone ? "绑定手机号" : "绑定邮箱";
    navigationItem()->title = title;
}

void YVBindPhoneViewController::viewDidAppear(bool animated) {
    YVAccountFormViewController::viewDidAppear(animated);
    services::AnalyticsService::shared().beginLogPageView(isPhoneMode() ? kPhonePage : kEmailPage);
}

void YVBindPhoneViewController::viewWillDisappear(bool animated) {
    YVAccountFormViewController::viewWillDisappear(animated);
    if (countdown) countdown->stop();
    // Both page names are ended, so the one begun in viewDidAppear is closed whatever `uType` is.
    services::AnalyticsService::shared().endLogPageView(kPhonePage);
    services::AnalyticsService::shared().endLogPageView(kEmailPage);
}

std::optional<std::string> YVBindPhoneViewController::accountProblem() const {
    bool phone = isPhoneMode();
    // A valid account gives nothing; "13x" in phone mode gives the phone message.
    if (!YVJudgePhoneNumber::checkAccount(textOf(nameTF), phone)) return std::nullopt;
    return phone ? "请输入正确的手机号码" : "请输入正确的邮箱号";
}

void YVBindPhoneViewController::codeClick(const fnd::ObjectPtr&) {
    if (auto problem = accountProblem()) {
        ui::StatusHUD::showErrorWithStatus(*problem);
        return;
    }
    // Func "3" with the current mode; on failure only "请求异常" shows, with no failure handler of its
    // own.
    YVCodeRequest::requestCode("3", uType, textOf(nameTF), countdown, nullptr, "请求异常");
}

void YVBindPhoneViewController::submit(const fnd::ObjectPtr&) {
    if (auto problem = accountProblem()) {
        ui::StatusHUD::showErrorWithStatus(*problem);
        return;
    }
    std::string code = textOf(codeTF);
    if (code.empty()) {
        ui::StatusHUD::showErrorWithStatus("请输入验证码");
        return;
    }
    std::string account = textOf(nameTF);
    fnd::Value parameters(fnd::Dictionary{{"uType", uType}, {"uName", account}, {"code", code}});
    // While a bind is out, another press does nothing.
    sendOnce(ServerRequest{"user/bind", parameters, ServerRequest::Road::OldStyle},
             [this, account](const ServerAnswer& answer) {
                 // Only refusals show text; other failures show nothing.
                 if (answer) bindSucceeded(account, answer->respDesc());
                 else if (answer.error().refused()) ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
             });
}

void YVBindPhoneViewController::bindSucceeded(const std::string& account, const std::string& desc) {
    ui::StatusHUD::showSuccessWithStatus(desc);
    // Into the stored profile as a saved field is: a reading of the profile
    // sent before this answer would write the record back without it.
    YVUserCenterViewController::fieldsSaved(fnd::Dictionary{{isPhoneMode() ? "telphone" : "email", account}});
    // Writes the defaults out at once, before the pop.
    fnd::UserDefaults::standard().synchronize();
    // Pops only when the screen sits in a navigation stack.
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
