/*
 * Drives the login screen. viewDidLoad subscribes to the reload notification and colours the
 * links. Each appearance refreshes the social-login panel and refills the remembered account and
 * password. Each disappearance forgets whichever of them the user emptied. Button actions check
 * the fields and post facade notifications, or segue to registration and password recovery.
 * Outlets are weak, and every helper checks that the view is still alive.
 */
#include "account/YVLoginViewController.h"

#include "account/YVLoginManager.h"
#include "core/WQClient.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toast.h"

QD_REGISTER_UI_CLASS(YVLoginViewController);

namespace {

constexpr const char* kPageName = "login_RegisterUser";
constexpr const char* kReloadNotification = "kReloadQQWXLogin";
constexpr const char* kRememberedAccountKey = "name";
// One colour is used for both the labels and the link buttons.
const ui::Color kThemeColor = ui::Color::rgb255(35, 172, 196);

// A released field reads as empty, which forgetEmptiedFields treats as emptied.
std::string textOf(const std::weak_ptr<ui::TextField>& field) {
    auto strong = field.lock();
    return strong ? strong->text() : std::string();
}

void setTextOf(const std::weak_ptr<ui::TextField>& field, std::string text) {
    if (auto strong = field.lock()) strong->setText(std::move(text));
}

void paintLabel(const std::weak_ptr<ui::Label>& label) {
    if (auto strong = label.lock()) strong->setTextColor(kThemeColor);
}

void paintLink(const std::weak_ptr<ui::Button>& button) {
    if (auto strong = button.lock()) strong->setTitleColor(kThemeColor, ui::ControlState::Normal);
}

void showClearButtonWhileEditing(const std::weak_ptr<ui::TextField>& field) {
    if (auto strong = field.lock()) strong->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
}

}  // namespace

// Binds the interface's outlet and action names to members. Action names keep their trailing
// colon.
void YVLoginViewController::outlets(ui::OutletTable<YVLoginViewController>& table) {
    table.outlet("nameTF", &YVLoginViewController::nameTF)
        .outlet("passwordTF", &YVLoginViewController::passwordTF)
        .outlet("zhuceLabel", &YVLoginViewController::zhuceLabel)
        .outlet("wangji", &YVLoginViewController::wangji)
        .outlet("zhuce", &YVLoginViewController::zhuce)
        .outlet("WJ", &YVLoginViewController::WJ)
        .outlet("loginBgView", &YVLoginViewController::loginBgView)
        .action("login:", &YVLoginViewController::login)
        .action("regist:", &YVLoginViewController::regist)
        .action("Forget:", &YVLoginViewController::Forget)
        .action("QQ:", &YVLoginViewController::QQ)
        .action("SINA:", &YVLoginViewController::SINA);
}

// Removes the observer added in viewDidLoad, so the notification never reaches a destroyed
// controller.
YVLoginViewController::~YVLoginViewController() { fnd::NotificationCenter::defaultCenter().removeObserver(this); }

void YVLoginViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    fnd::NotificationCenter::defaultCenter().addObserver(self<YVLoginViewController>(), kReloadNotification,
                                                         &YVLoginViewController::reloadReloadQQWXLogin);
    edgesForExtendedLayout = ui::RectEdge::None;
    title = "QuorexDurel";
    navigationItem()->title = title;
    // The user leaves this screen only by logging in or through its links.
    navigationItem()->hidesBackButton = true;
    fd_interactivePopDisabled = true;
    paintLabel(zhuce);
    paintLabel(WJ);
    paintLink(zhuceLabel);
    paintLink(wangji);
    showClearButtonWhileEditing(nameTF);
    showClearButtonWhileEditing(passwordTF);
}

void YVLoginViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    services::AnalyticsService::shared().beginLogPageView(kPageName);
    // Refreshed on every appearance as well as by notification, since the status may change while
    // the screen is hidden.
    reloadReloadQQWXLogin();
    // Runs on each appearance, so stored values overwrite anything left in the fields.
    fillRememberedLogin();
}

void YVLoginViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    // Runs before the page view ends.
    forgetEmptiedFields();
    services::AnalyticsService::shared().endLogPageView(kPageName);
}

void YVLoginViewController::fillRememberedLogin() {
    fnd::Value account = fnd::UserDefaults::standard().objectForKey(kRememberedAccountKey);
    std::optional<std::string> password = YVLoginManager::rememberedPassword();
    // When neither value is stored, the fields keep what they hold. Otherwise both are set, and a
    // missing value becomes empty. For example, an account with no password fills the name and
    // clears the password field.
    if (account.isNil() && !password) return;
    setTextOf(nameTF, account.isNil() ? std::string() : account.stringValue());
    setTextOf(passwordTF, password.value_or(""));
}

// An empty account forgets both the account and the password. An empty password forgets only the
// password. setRememberedPassword(nullopt) clears the shared flag too, so the record's "user"
// password is no longer offered.
void YVLoginViewController::forgetEmptiedFields() {
    auto& defaults = fnd::UserDefaults::standard();
    if (textOf(nameTF).empty()) {
        defaults.removeObjectForKey(kRememberedAccountKey);
        defaults.synchronize();
        YVLoginManager::setRememberedPassword(std::nullopt);
    }
    if (textOf(passwordTF).empty()) YVLoginManager::setRememberedPassword(std::nullopt);
}

void YVLoginViewController::reloadReloadQQWXLogin() {
    auto panel = loginBgView.lock();
    if (!panel) return;
    // Nothing stored reads as 0: the panel shows.
    panel->setHidden(YVAppInfo::appInfo()->status().integerValue() != 0);
}

bool YVLoginViewController::textFieldShouldBeginEditing(const std::shared_ptr<ui::TextField>& textField) {
    // Remembered only so that the return key can dismiss the keyboard of the field being edited.
    _currentField = textField;
    return true;
}

bool YVLoginViewController::textFieldShouldReturn(const std::shared_ptr<ui::TextField>&) {
    if (auto field = _currentField.lock()) field->resignFirstResponder();
    return true;
}

void YVLoginViewController::login(const fnd::ObjectPtr&) {
    // Taken as typed: an account of blanks is the server's to judge.
    std::string account = textOf(nameTF);
    std::string password = textOf(passwordTF);
    // The account is checked first, so with both fields empty only the account toast shows.
    if (account.empty()) {
        toastAtTop("请输入手机号码/邮箱");
        return;
    }
    if (password.empty()) {
        toastAtTop("请输入密码");
        return;
    }
    // The dictionary keys "uName" and "password" are what the mediator reads.
    WQClient::getInstance()->sendNotification("kForNormalLoginNotification",
                                              fnd::Value(fnd::Dictionary{{"uName", account}, {"password", password}}));
}

void YVLoginViewController::regist(const fnd::ObjectPtr& sender) { performSegueWithIdentifier("regist", sender); }

void YVLoginViewController::Forget(const fnd::ObjectPtr& sender) { performSegueWithIdentifier("Forget", sender); }

void YVLoginViewController::QQ(const fnd::ObjectPtr&) {
    WQClient::getInstance()->sendNotification("kForUserQQLoginNotification");
}

void YVLoginViewController::SINA(const fnd::ObjectPtr&) {
    WQClient::getInstance()->sendNotification("kForUserSinaLoginNotification");
}

// Without a navigation controller, no toast appears. The toast is drawn over the navigation view
// with a duration of 1.0, at the top.
void YVLoginViewController::toastAtTop(const std::string& message) {
    auto navigation = navigationController();
    if (!navigation) return;
    ui::makeToast(navigation->view(), message, 1.0, ui::ToastPosition::Top);
}
