/*
 * Drives the password-change form: a live match mark beside the repeat field, three checks run in
 * order, then "user/editPass" through sendOnce. On success the new password is written into the
 * login record before the screen pops. Page-view analytics begin when the screen appears and end
 * when it disappears.
 */
#include "account/YVReviseViewController.h"

#include "account/YVLoginManager.h"
#include "core/ServerRequest.h"
#include "platform/foundation/Text.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/StatusHUD.h"

QD_REGISTER_UI_CLASS(YVReviseViewController);

namespace {

constexpr const char* kPageName = "UpdatePassword";

// The first failing check's message, or nothing.
std::optional<std::string> firstProblem(const std::string& old, const std::string& fresh, const std::string& again) {
    if (old.empty()) return "请输入旧密码";
    std::size_t length = fnd::text::utf16Length(fresh);
    // Length is counted in UTF-16 units; six spaces pass the length test but are refused by the
    // trimmed test.
    if (length < 6 || length > 18 || fnd::text::trimmed(fresh).empty()) return "请输入6-18位数的新密码";
    if (again.empty()) return "请再次输入密码";
    if (again != fresh) return "密码不一致";
    return std::nullopt;
}

// Puts the new password into the login-type record; the manager keeps it in the credential store.
void rememberNewPassword(const std::string& password) {
    fnd::Value record = YVLoginManager::loginRead();
    // A missing or non-dictionary record is replaced by an empty dictionary, so in that case only
    // the password key is written.
    if (!record.isDictionary()) record = fnd::Value(fnd::Dictionary{});
    record.mutableDictionary().set("password", password);
    YVLoginManager::loginWrite(record);
}

}  // namespace

void YVReviseViewController::outlets(ui::OutletTable<YVReviseViewController>& table) {
    table.outlet("pass1", &YVReviseViewController::pass1)
        .outlet("pass2", &YVReviseViewController::pass2)
        .outlet("pass3", &YVReviseViewController::pass3)
        .outlet("tfimg", &YVReviseViewController::tfimg)
        .action("submit:", &YVReviseViewController::submit);
}

void YVReviseViewController::viewWillAppear(bool animated) {
    YVAccountFormViewController::viewWillAppear(animated);
    services::AnalyticsService::shared().beginLogPageView(kPageName);
}

void YVReviseViewController::viewWillDisappear(bool animated) {
    YVAccountFormViewController::viewWillDisappear(animated);
    services::AnalyticsService::shared().endLogPageView(kPageName);
}

void YVReviseViewController::change() {
    auto field = currentField.lock();
    auto mark = tfimg.lock();
    // Only edits to the repeat move the mark, so editing the new password after the repeat leaves
    // a stale mark.
    if (!field || !mark || field != pass3.lock()) return;
    if (field->text().empty()) {
        mark->setHidden(true);
        return;
    }
    mark->setHidden(false);
    bool same = field->text() == textOf(pass2);
    mark->setImage(ui::Image::imageNamed(same ? "content_选项单选正确.png" : "content_选项单选错误.png"));
}

void YVReviseViewController::submit(const fnd::ObjectPtr&) {
    std::string old = textOf(pass1);
    std::string fresh = textOf(pass2);
    if (auto problem = firstProblem(old, fresh, textOf(pass3))) {
        ui::StatusHUD::showErrorWithStatus(*problem);
        return;
    }
    fnd::Value parameters(fnd::Dictionary{{"uNewPass", fresh}, {"password", old}});
    // The captured `fresh` is what gets stored, not the field's text when the answer lands; a
    // transport failure shows "网络请求失败" and a refusal shows the server's text.
    sendOnce(ServerRequest{"user/editPass", parameters}, [this, fresh](const ServerAnswer& answer) {
        if (!answer) {
            ui::StatusHUD::showErrorWithStatus(answer.error().failed() ? "网络请求失败" : answer.error().respDesc());
            return;
        }
        rememberNewPassword(fresh);
        ui::StatusHUD::showSuccessWithStatus(answer->respDesc());
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
    });
}
