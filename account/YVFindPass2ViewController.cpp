/*
 * Handles step 2 of password recovery. While typing, `change` puts a tick or cross beside the
 * field being edited. `submit` checks length and equality, then sends "user/backPass" once with
 * the account, its type and the code from step 1. On success it pops back to the first login
 * screen in the navigation stack.
 */
#include "account/YVFindPass2ViewController.h"

#include "account/YVLoginViewController.h"
#include "core/ServerRequest.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/StatusHUD.h"

QD_REGISTER_UI_CLASS(YVFindPass2ViewController);

namespace {

constexpr const char* kTick = "content_选项单选正确.png";
constexpr const char* kCross = "content_选项单选错误.png";

// The mark is hidden until first set. A released image view is skipped.
void showMark(const std::weak_ptr<ui::ImageView>& view, const char* image) {
    if (auto strong = view.lock()) {
        strong->setHidden(false);
        strong->setImage(ui::Image::imageNamed(image));
    }
}

}  // namespace

void YVFindPass2ViewController::outlets(ui::OutletTable<YVFindPass2ViewController>& table) {
    table.outlet("nameTF", &YVFindPass2ViewController::nameTF)
        .outlet("codeTF", &YVFindPass2ViewController::codeTF)
        .outlet("name_img", &YVFindPass2ViewController::name_img)
        .outlet("code_img", &YVFindPass2ViewController::code_img)
        .action("submit:", &YVFindPass2ViewController::submit);
}

void YVFindPass2ViewController::change() {
    auto field = currentField.lock();
    if (!field) return;
    if (field == nameTF.lock()) {
        if (!field->text().empty()) {
            showMark(name_img, kTick);
        } else {
            showMark(name_img, kCross);
            showMark(code_img, kCross);
        }
    } else if (field == codeTF.lock()) {
        // The repeat is ticked only when equal to the first entry. For example, "abc123" against
        // "abc12" shows a cross.
        showMark(code_img, textOf(nameTF) == textOf(codeTF) ? kTick : kCross);
    }
}

void YVFindPass2ViewController::submit(const fnd::ObjectPtr&) {
    std::string first = textOf(nameTF);
    // The length is counted in UTF-16 units. "abcde" (5) is too short, 20 units is too long, so 6
    // to 19 pass.
    std::size_t length = fnd::text::utf16Length(first);
    if (length <= 5) {
        ui::StatusHUD::showErrorWithStatus("请输入6位数以上新密码");
        return;
    }
    if (length >= 20) {
        ui::StatusHUD::showErrorWithStatus("请输入20位数以内密码");
        return;
    }
    if (first != textOf(codeTF)) {
        ui::StatusHUD::showErrorWithStatus("两次密码输入不一致");
        return;
    }
    fnd::Value parameters(
        fnd::Dictionary{{"uType", uType}, {"uName", uName}, {"uNewPass", textOf(codeTF)}, {"code", code}});
    // A transport failure shows nothing here, and a refusal shows the server's text.
    sendOnce(ServerRequest{"user/backPass", parameters, ServerRequest::Road::OldStyle},
             [this](const ServerAnswer& answer) {
                 if (!answer) {
                     if (answer.error().refused()) ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
                     return;
                 }
                 ui::StatusHUD::showSuccessWithStatus(answer->respDesc());
                 returnToLogin();
             });
}

void YVFindPass2ViewController::returnToLogin() {
    auto navigation = navigationController();
    if (!navigation) return;
    // Pops to the first login screen in the stack. Without one the screen stays.
    for (const auto& screen : navigation->viewControllers()) {
        if (fnd::isKindOf<YVLoginViewController>(screen)) {
            navigation->popToViewController(screen, true);
            return;
        }
    }
}
