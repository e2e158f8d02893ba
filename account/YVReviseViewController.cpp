#include "account/YVReviseViewController.h"

#include "account/YVAccountRequest.h"
#include "account/YVLoginManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/StatusHUD.h"

QD_REGISTER_UI_CLASS(YVReviseViewController);

namespace {

constexpr const char* kPageName = "UpdatePassword";

std::string textOf(const std::weak_ptr<ui::TextField>& field) {
    auto strong = field.lock();
    return strong ? strong->text() : std::string();
}

// The first failing check's message, or nothing.
std::optional<std::string> firstProblem(const std::string& old, const std::string& fresh, const std::string& again) {
    if (old.empty()) return "请输入旧密码";
    std::size_t length = fnd::text::utf16Length(fresh);
    if (length < 6 || length > 18 || fnd::text::trimmed(fresh).empty()) return "请输入6-18位数的新密码";
    if (again.empty()) return "请再次输入密码";
    if (again != fresh) return "密码不一致";
    return std::nullopt;
}

// Puts the new password into the login-type record; the manager keeps it in the credential store.
void rememberNewPassword(const std::string& password) {
    fnd::Value record = YVLoginManager::loginRead();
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

YVReviseViewController::~YVReviseViewController() { fnd::NotificationCenter::defaultCenter().removeObserver(this); }

void YVReviseViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
}

void YVReviseViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    std::weak_ptr<YVReviseViewController> weak = weakSelf<YVReviseViewController>();
    fnd::NotificationCenter::defaultCenter().addObserver(self<YVReviseViewController>(),
                                                         ui::TextField::kTextDidChangeNotification,
                                                         [weak](const fnd::Notification&) {
                                                             if (auto screen = weak.lock()) screen->change();
                                                         });
    services::AnalyticsService::shared().beginLogPageView(kPageName);
}

void YVReviseViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    fnd::NotificationCenter::defaultCenter().removeObserver(this);
    services::AnalyticsService::shared().endLogPageView(kPageName);
}

void YVReviseViewController::touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) {
    if (auto root = viewIfLoaded()) root->endEditing(true);
    ui::ViewController::touchesBegan(touches, event);
}

bool YVReviseViewController::textFieldShouldBeginEditing(const std::shared_ptr<ui::TextField>& textField) {
    _currentField = textField;
    return true;
}

bool YVReviseViewController::textFieldShouldReturn(const std::shared_ptr<ui::TextField>&) {
    if (auto field = _currentField.lock()) field->resignFirstResponder();
    return true;
}

void YVReviseViewController::change() {
    auto field = _currentField.lock();
    auto mark = tfimg.lock();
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
    std::weak_ptr<YVReviseViewController> weak = weakSelf<YVReviseViewController>();
    fnd::Value parameters(fnd::Dictionary{{"uNewPass", fresh}, {"password", old}});
    YVAccountRequest::post(
        "user/editPass", parameters,
        [weak, fresh](long long code, const std::string& desc) {
            auto screen = weak.lock();
            if (!screen) return;
            if (code != 0) {
                ui::StatusHUD::showErrorWithStatus(desc);
                return;
            }
            rememberNewPassword(fresh);
            ui::StatusHUD::showSuccessWithStatus(desc);
            if (auto navigation = screen->navigationController()) navigation->popViewControllerAnimated(true);
        },
        [weak](const net::ErrorPtr&) {
            if (weak.lock()) ui::StatusHUD::showErrorWithStatus("网络请求失败");
        });
}
