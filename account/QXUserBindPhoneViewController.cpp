/*
 * Validates the bind-phone form and passes it on as notifications to the client singleton. The
 * storyboard's outlets and its two actions are bound in outlets(). Both actions first run
 * firstProblem, which checks the phone number, then the picture code against the code view, then,
 * when asked, the SMS code. It stops at the first failure and shows its message as a toast.
 * Touching the background ends editing in all three fields, and the back button hands navigation
 * to the mock details screen instead of popping.
 */
#include "account/QXUserBindPhoneViewController.h"

#include "account/QXAccountSecurityScreens.h"
#include "core/QXSimpleAPI.h"
#include "core/WQClient.h"
#include "platform/foundation/Text.h"
#include "platform/ui/OutletTable.h"

QD_REGISTER_SCREEN(QXUserBindPhoneViewController);
QD_REGISTER_OUTLETS(QXUserBindPhoneViewController);

namespace {

// A field that is already released reads as empty text, so it fails the phone or code rules rather
// than crashing.
std::string textOf(const std::weak_ptr<ui::TextField>& field) {
    auto strong = field.lock();
    return strong ? strong->text() : std::string();
}

void endEditing(const std::weak_ptr<ui::TextField>& field) {
    if (auto strong = field.lock()) strong->resignFirstResponder();
}

}  // namespace

void QXUserBindPhoneViewController::outlets(ui::OutletTable<QXUserBindPhoneViewController>& table) {
    table.outlet("mpCodeView", &QXUserBindPhoneViewController::mpCodeView)
        .outlet("mpUserPhoneNumberTextField", &QXUserBindPhoneViewController::mpUserPhoneNumberTextField)
        .outlet("mpGraphicalCodeTextField", &QXUserBindPhoneViewController::mpGraphicalCodeTextField)
        .outlet("mpSMSVerificationCodeTextField", &QXUserBindPhoneViewController::mpSMSVerificationCodeTextField)
        .outlet("mSMSCodeButton", &QXUserBindPhoneViewController::mSMSCodeButton)
        .action("onGetSMSCode:", &QXUserBindPhoneViewController::onGetSMSCode)
        .action("onConfirm:", &QXUserBindPhoneViewController::onConfirm);
}

void QXUserBindPhoneViewController::viewWillAppear(bool animated) {
    QXUViewController::viewWillAppear(animated);
    // This runs after the base class's viewWillAppear; a code view that is already released is
    // skipped.
    if (auto codeView = mpCodeView.lock()) codeView->display();
}

void QXUserBindPhoneViewController::touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) {
    endEditing(mpGraphicalCodeTextField);
    endEditing(mpUserPhoneNumberTextField);
    endEditing(mpSMSVerificationCodeTextField);
    QXUViewController::touchesBegan(touches, event);
}

bool QXUserBindPhoneViewController::navigationShouldPopOnBackButton() {
    // Returning false stops the navigation controller's own pop, because popToMockDetails has
    // already moved the stack.
    accountsecurity::popToMockDetails();
    return false;
}

std::optional<std::string> QXUserBindPhoneViewController::firstProblem(bool withSMSCode) const {
    if (!QXSimpleAPI::checkMobileNumber(textOf(mpUserPhoneNumberTextField))) return "请输入正确的手机号码";
    auto codeView = mpCodeView.lock();
    // A released code view counts as a wrong picture code, so nothing is sent unless a live view
    // exists to check against.
    if (!codeView || !codeView->isLegal(textOf(mpGraphicalCodeTextField))) return "请输入正确的图形验证码";
    // The SMS code is only checked for length, exactly 6 UTF-16 units: "123456" passes, while
    // "12345" and "1234567" fail.
    if (withSMSCode && fnd::text::utf16Length(textOf(mpSMSVerificationCodeTextField)) != 6) {
        return "请输入正确的手机验证码";
    }
    return std::nullopt;
}

void QXUserBindPhoneViewController::onGetSMSCode(const fnd::ObjectPtr&) {
    if (auto problem = firstProblem(false)) {
        accountsecurity::showToast(*problem);
        return;
    }
    // The number goes out exactly as typed; checkMobileNumber alone decides what is accepted.
    fnd::Dictionary body{{"text", textOf(mpUserPhoneNumberTextField)}, {"typ", 1}, {"func", 3}};
    WQClient::getInstance()->sendNotification("kRequestBindVertifyCodeNotification", fnd::Value(std::move(body)));
}

void QXUserBindPhoneViewController::onConfirm(const fnd::ObjectPtr&) {
    if (auto problem = firstProblem(true)) {
        accountsecurity::showToast(*problem);
        return;
    }
    fnd::Dictionary body{
        {"account", textOf(mpUserPhoneNumberTextField)}, {"type", 1}, {"code", textOf(mpSMSVerificationCodeTextField)}};
    WQClient::getInstance()->sendNotification("kPushToUserSetUpNewPasswordVcNotification", fnd::Value(std::move(body)));
}

void QXUserBindPhoneViewController::setSMSCodeButtonWidth(double width) {
    if (!mSMSCodeButton) return;
    ui::Rect frame = mSMSCodeButton->frame();
    double right = frame.origin.x + frame.width();
    // The right edge stays put. A button at x 200 with width 80 (right edge 280) set to width 100
    // moves to x 180.
    mSMSCodeButton->setFrame(ui::Rect{right - width, frame.origin.y, width, frame.height()});
}
