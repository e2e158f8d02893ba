/*
 * Runs the registration form in two modes, phone ("1") and e-mail ("2"), switched by `email`,
 * which empties every field and resets the code countdown. `change` gives live feedback for the
 * field being edited, `yanzhengma` checks the account before asking for a code, and `regist` runs
 * `firstProblem` before sending "user/reg" through sendOnce. Page views are logged per mode, and
 * both page names are ended when the screen disappears.
 */
#include "account/YVRegistViewController.h"

#include "account/YVCodeRequest.h"
#include "account/YVJudgePhoneNumber.h"
#include "account/YVWebShowViewController.h"
#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Text.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/StatusHUD.h"
#include "shell/HexColor.h"

QD_REGISTER_UI_CLASS(YVRegistViewController);

namespace {

constexpr const char* kPhonePage = "phonenumberRegist";
constexpr const char* kEmailPage = "EmailRegist";
constexpr const char* kNetworkFailure = "网络连接失败，请稍后再试";
constexpr const char* kTick = "content_选项单选正确.png";
constexpr const char* kCross = "content_选项单选错误.png";

void clear(const std::weak_ptr<ui::TextField>& field) {
    if (auto strong = field.lock()) strong->setText("");
}

void showMark(const std::weak_ptr<ui::ImageView>& view, const char* image) {
    auto strong = view.lock();
    if (!strong) return;
    // A null image hides the mark; an image is set only when one is given.
    strong->setHidden(image == nullptr);
    if (image) strong->setImage(ui::Image::imageNamed(image));
}

// The application's short version, or its build number when it has none.
std::string versionNo() {
    // Falls back to CFBundleVersion only when the short version is absent, and returns an empty
    // string when both keys are missing.
    const auto& info = fnd::Bundle::main().infoDictionary();
    fnd::Value version = info["CFBundleShortVersionString"];
    if (version.isNil()) version = info["CFBundleVersion"];
    return version.isNil() ? std::string() : version.stringValue();
}

// Lengths are UTF-16 code units, so each digit of a phone number counts once.
std::size_t lengthOf(const std::string& text) { return fnd::text::utf16Length(text); }

}  // namespace

void YVRegistViewController::outlets(ui::OutletTable<YVRegistViewController>& table) {
    table.outlet("nameTF", &YVRegistViewController::nameTF)
        .outlet("codeTF", &YVRegistViewController::codeTF)
        .outlet("passTF", &YVRegistViewController::passTF)
        .outlet("pass2TF", &YVRegistViewController::pass2TF)
        .outlet("pass_img", &YVRegistViewController::pass_img)
        .outlet("pass_img2", &YVRegistViewController::pass_img2)
        .outlet("phoneImgView", &YVRegistViewController::phoneImgView)
        .outlet("emailLabel", &YVRegistViewController::emailLabel)
        .outlet("codeBtn", &YVRegistViewController::codeBtn)
        .outlet("codeLabel", &YVRegistViewController::codeLabel)
        .outlet("xieyiLabel", &YVRegistViewController::xieyiLabel)
        .outlet("selectrdBtn", &YVRegistViewController::selectrdBtn)
        .action("email:", &YVRegistViewController::email)
        .action("yanzhengma:", &YVRegistViewController::yanzhengma)
        .action("regist:", &YVRegistViewController::regist)
        .action("tongyi:", &YVRegistViewController::tongyi)
        .action("read:", &YVRegistViewController::read);
}

void YVRegistViewController::viewDidLoad() {
    YVAccountFormViewController::viewDidLoad();
    // Built here from the code button and its label; `email` and `yanzhengma` use it without
    // checking it, so they rely on viewDidLoad having run.
    countdown = std::make_shared<YVCodeCountdown>(codeBtn, codeLabel);
    isPhoneRegist = true;
    typ = "1";
    showTitle("手机号注册");
    // The code button stays disabled until `change` sees a complete account.
    if (auto button = codeBtn.lock()) button->setEnabled(false);
    services::AnalyticsService::shared().beginLogPageView(kPhonePage);
    auto theme = BgColor::hexStringToColor("#23ACC4");
    if (auto label = emailLabel.lock()) {
        label->setText("邮箱注册>>");
        label->setTextColor(theme);
    }
    isRead = true;
    if (auto label = xieyiLabel.lock()) label->setTextColor(theme);
}

void YVRegistViewController::viewWillDisappear(bool animated) {
    YVAccountFormViewController::viewWillDisappear(animated);
    if (countdown) countdown->reset(false);
    // Both page names are ended, since which mode was showing is not checked here.
    services::AnalyticsService::shared().endLogPageView(kPhonePage);
    services::AnalyticsService::shared().endLogPageView(kEmailPage);
}

void YVRegistViewController::showTitle(const std::string& text) {
    title = text;
    navigationItem()->title = text;
}

void YVRegistViewController::email(const fnd::ObjectPtr&) {
    // Each tap flips the mode and begins the new mode's page view; the previous mode's page view
    // is not ended here.
    isPhoneRegist = !isPhoneRegist;
    for (const auto* field : {&nameTF, &codeTF, &passTF, &pass2TF}) clear(*field);
    countdown->reset();
    typ = isPhoneRegist ? "1" : "2";
    showTitle(isPhoneRegist ? "手机号注册" : "邮箱注册");
    if (auto label = emailLabel.lock()) label->setText(isPhoneRegist ? "邮箱注册>>" : "手机号注册>>");
    if (auto field = nameTF.lock()) field->setPlaceholder(isPhoneRegist ? "请输入手机号码" : "请输入邮箱");
    if (auto icon = phoneImgView.lock()) {
        icon->setImage(ui::Image::imageNamed(isPhoneRegist ? "content_账户手机.png" : "content_账户邮箱.png"));
    }
    services::AnalyticsService::shared().beginLogPageView(isPhoneRegist ? kPhonePage : kEmailPage);
}

void YVRegistViewController::change() {
    auto field = currentField.lock();
    if (!field) return;
    if (field == nameTF.lock()) {
        // Phone mode needs exactly 11 UTF-16 units, with no check that they are digits; e-mail
        // mode needs isEmail to accept the text.
        bool ready = isPhoneRegist ? lengthOf(field->text()) == 11 : YVJudgePhoneNumber::isEmail(field->text());
        if (auto button = codeBtn.lock()) button->setEnabled(ready);
    } else if (field == passTF.lock()) {
        bool empty = field->text().empty();
        showMark(pass_img, empty ? nullptr : kTick);
        // Emptying the password also hides the repeat's mark, as there is nothing left to match.
        if (empty) showMark(pass_img2, nullptr);
    } else if (field == pass2TF.lock()) {
        if (field->text().empty()) {
            showMark(pass_img2, nullptr);
        } else {
            // The repeat is compared with the password as it is now; later edits to the password
            // leave this mark unchanged until the repeat itself is edited again.
            showMark(pass_img2, field->text() == textOf(passTF) ? kTick : kCross);
        }
    }
}

void YVRegistViewController::yanzhengma(const fnd::ObjectPtr&) {
    if (auto problem = YVJudgePhoneNumber::checkAccount(textOf(nameTF), isPhoneRegist)) {
        ui::StatusHUD::showErrorWithStatus(*problem);
        countdown->reset();
        return;
    }
    getYanZhengMa();
}

void YVRegistViewController::getYanZhengMa() {
    // Only a taken account's refusal is told; other refusals stay silent, as they always have.
    YVCodeRequest::requestCode(
        "1", typ, textOf(nameTF), countdown, [](long long code) { return code == 997; }, kNetworkFailure);
}

std::optional<std::string> YVRegistViewController::firstProblem() const {
    std::string account = textOf(nameTF);
    std::string password = textOf(passTF);
    // Tests `typ` rather than isPhoneRegist; `email` sets the two together, so both give the same
    // mode.
    if (account.empty()) return typ == "1" ? "请输入手机号码" : "请输入邮箱号";
    if (auto problem = YVJudgePhoneNumber::checkAccount(account, isPhoneRegist)) return problem;
    if (textOf(codeTF).empty()) return "请输入验证码";
    // Together with the next check, the password must be 6 to 19 UTF-16 units; 20 is already
    // refused.
    if (lengthOf(password) < 6) return "请输入至少6位数密码";
    if (lengthOf(password) >= 20) return "请输入20位数以内密码";
    if (textOf(pass2TF) != password) return "输入密码不一致";
    // isRead starts true, so the agreement counts as accepted until `tongyi` withdraws it.
    if (!isRead) return "请先确认阅读并同意《QuorexDurel用户协议》";
    return std::nullopt;
}

void YVRegistViewController::regist(const fnd::ObjectPtr&) {
    if (auto problem = firstProblem()) {
        ui::StatusHUD::showErrorWithStatus(*problem);
        return;
    }
    fnd::Value parameters(fnd::Dictionary{{"uName", textOf(nameTF)},
                                          {"uType", typ},
                                          {"code", textOf(codeTF)},
                                          {"password", textOf(passTF)},
                                          {"versionNo", versionNo()}});
    // A transport failure shows kNetworkFailure and a refusal shows the server's own text; a
    // success shows the reply's text and then pops.
    sendOnce(ServerRequest{"user/reg", parameters}, [this](const ServerAnswer& answer) {
        if (!answer) {
            ui::StatusHUD::showErrorWithStatus(answer.error().failed() ? kNetworkFailure : answer.error().respDesc());
            return;
        }
        ui::StatusHUD::showSuccessWithStatus(answer->respDesc());
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
    });
}

void YVRegistViewController::tongyi(const fnd::ObjectPtr&) {
    isRead = !isRead;
    // The box is flipped from its own state, not set from isRead, so the two agree only while they
    // started in step.
    if (auto box = selectrdBtn.lock()) box->setSelected(!box->isSelected());
}

void YVRegistViewController::read(const fnd::ObjectPtr&) {
    auto navigation = navigationController();
    auto page = screens::instantiate<YVWebShowViewController>("Main", "YVWebShowViewController");
    // Nothing is pushed when there is no navigation controller or the scene cannot be made.
    if (!navigation || !page) return;
    page->setIsFromYonghuxieyi(true);
    navigation->pushViewController(page, true);
}
