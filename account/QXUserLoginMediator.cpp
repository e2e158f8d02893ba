/*
 * Routes the login screen's notifications through one static table, so the names it listens for
 * and the handlers that run can never drift apart. A password login goes straight to the login
 * proxy. A social login first authorises at the platform through the share service, then fetches
 * the platform user, builds and stores the parameters, and calls the proxy. Both roads end in
 * afterLogin, which hides the loading box and then pops the login screen or swaps it for the
 * region chooser. The loading box, the toasts and the navigation all use the current navigation
 * controller and quietly do nothing without one.
 */
#include "account/QXUserLoginMediator.h"

#include "core/NavigationAccess.h"
#include "core/ScreenFactory.h"
#include "core/TextFields.h"
#include "core/WQClient.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Toast.h"
#include "shell/UIViewActivityAdditions.h"

QD_REGISTER_CLASS(QXUserLoginMediator);

namespace {

constexpr const char* kNormalLogin = "kForNormalLoginNotification";
constexpr const char* kQQLogin = "kForUserQQLoginNotification";
constexpr const char* kWXLogin = "kForUserWXLoginNotification";
constexpr const char* kSinaLogin = "kForUserSinaLoginNotification";
constexpr const char* kChooseDistrict = "kForChooseExaminationDistrictNotification";
constexpr const char* kLoadingText = "加载中...";
constexpr double kToastSeconds = 1.0;

// Gives nothing when no navigation access is current, and every helper below then skips its work.
std::shared_ptr<ui::NavigationController> currentNavigation() {
    auto navigation = NavigationAccess::current();
    return navigation ? navigation->curNavigationController() : nullptr;
}

ui::ViewPtr navigationView() {
    auto navigation = currentNavigation();
    return navigation ? navigation->view() : nullptr;
}

// Without a navigation view no box is shown, so a later hideLoading has nothing to remove either.
void showLoading() {
    if (auto view = navigationView()) makeLoadingActivity(view, std::string(kLoadingText));
}

void hideLoading() {
    if (auto view = navigationView()) hideLoadingActivity(view);
}

void toastInTheMiddle(const std::string& message) {
    if (auto view = navigationView()) ui::makeToast(view, message, kToastSeconds, ui::ToastPosition::Center);
}

std::shared_ptr<QXUserLoginProxy> loginProxy() {
    return WQClient::getInstance()->retrieveProxyAs<QXUserLoginProxy>("QXUserLoginProxy");
}

// Nil, null and empty text all count as absent.
bool hasText(const fnd::Value& value) { return !value.isNil() && !value.isNull() && !value.stringValue().empty(); }

// QQ and WeChat name the gender in words; Sina Weibo's value goes on as it is.
std::string sexOf(const std::string& platform, const fnd::Value& gender) {
    if (platform == "sina") return textfields::textOrEmpty(gender);
    // Anything but the text "女" becomes "1", so a missing or unexpected gender is sent as male.
    return gender.isText() && gender.text() == "女" ? "2" : "1";
}

// May give nothing, and leaveLoginScreen then leaves the login screen where it is.
std::shared_ptr<ui::ViewController> regionChooser() { return screens::instantiate("Main", "YVKaoQuViewController"); }

}  // namespace

void QXUserLoginMediator::initializeMediator() {
    // Keys are the platform names that thirdPartyLoginWithType receives. An unknown platform reads
    // a missing entry here.
    mPageViewIdMap = fnd::Dictionary{
        {"sina", "login_SinaAuthority"}, {"qq", "login_QQAuthority"}, {"wxsession", "login_WXAuthority"}};
}

const mvc::NotificationTable<QXUserLoginMediator>& QXUserLoginMediator::notifications() {
    using Self = QXUserLoginMediator;
    using Note = mvc::Notification;
    // Built once on first use and shared by every instance; names() feeds
    // listNotificationInterests and dispatch runs the matching handler.
    static const mvc::NotificationTable<Self> table{
        {kNormalLogin, [](Self& self, const Note& note) { self.userNormalLogin(note.body()); }},
        {kQQLogin, [](Self& self, const Note&) { self.thirdPartyLoginWithType("qq"); }},
        {kWXLogin, [](Self& self, const Note&) { self.thirdPartyLoginWithType("wxsession"); }},
        {kSinaLogin, [](Self& self, const Note&) { self.thirdPartyLoginWithType("sina"); }},
        // Heard, with nothing to do: the region chooser's own screen answers it.
        {kChooseDistrict, [](Self&, const Note&) {}},
    };
    return table;
}

std::vector<std::string> QXUserLoginMediator::listNotificationInterests() { return notifications().names(); }

void QXUserLoginMediator::handleNotification(const mvc::Notification& notification) {
    notifications().dispatch(*this, notification);
}

void QXUserLoginMediator::userNormalLogin(const fnd::Value& body) {
    // A missing entry becomes an empty string, and the request is still sent with it.
    std::string account = body["uName"].isNil() ? std::string() : body["uName"].stringValue();
    std::string password = body["password"].isNil() ? std::string() : body["password"].stringValue();
    showLoading();
    auto proxy = loginProxy();
    // With no proxy registered, the box is taken down again and no completion runs.
    if (!proxy) {
        hideLoading();
        return;
    }
    proxy->loginWithAccount(account, password, afterLogin());
}

void QXUserLoginMediator::thirdPartyLoginWithType(const std::string& platform) {
    const std::string page = mPageViewIdMap[platform].stringValue();
    services::AnalyticsService::shared().beginLogPageView(page);
    auto& share = services::ShareService::shared();
    // The first answer comes whether or not the mediator lives (the page view ends); the second is bound to it.
    std::weak_ptr<QXUserLoginMediator> weak = weakSelf<QXUserLoginMediator>();
    // The outer closure uses only copied values (platform, page), so ending the page view is safe
    // even after the mediator is gone.
    share.authorize(platform, nullptr, [this, weak, platform, page](const services::ServiceResponse& authorisation) {
        services::AnalyticsService::shared().endLogPageView(page);
        // A refused or cancelled authorisation ends the road without a word.
        if (!authorisation.succeeded()) return;
        services::ShareService::shared().requestUserInfo(
            platform, fnd::bindToOwner<const services::ServiceResponse&>(
                          weak, [this, platform](const services::ServiceResponse& info) {
                              // A failed information request and information lacking a field both
                              // leave the parameters nil and lead to the same toast. That toast
                              // carries the share service's response code.
                              fnd::Value parameters =
                                  info.succeeded() ? thirdPartyParameters(platform, info.data) : fnd::Value();
                              if (parameters.isNil()) {
                                  toastInTheMiddle(fnd::format("%@登录失败 错误码:%d", platform, info.responseCode));
                                  return;
                              }
                              thirdPartyLogin(parameters);
                          }));
    });
}

fnd::Value QXUserLoginMediator::thirdPartyParameters(const std::string& platform, const fnd::Value& userInfo) {
    const fnd::Value& uid = userInfo["uid"];
    const fnd::Value& name = userInfo["screen_name"];
    const fnd::Value& icon = userInfo["profile_image_url"];
    // Any one of the three fields missing gives nil, which the caller turns into the failure
    // toast.
    if (!hasText(uid) || !hasText(name) || !hasText(icon)) return {};
    // Every platform goes to the server as type "2": the accounts made so far carry it.
    return fnd::Dictionary{{"thirdPartyType", "2"},
                           {"thirdPartyId", uid.stringValue()},
                           {"nickname", name.stringValue()},
                           {"sex", sexOf(platform, userInfo["gender"])},
                           {"iconName", icon.stringValue()}};
}

void QXUserLoginMediator::thirdPartyLogin(const fnd::Value& parameters) {
    auto& defaults = fnd::UserDefaults::standard();
    // The type is stored under "thirdLogintype", and each of the other four under its own name. A
    // single synchronise follows all five writes.
    defaults.setObject(parameters["thirdPartyType"], "thirdLogintype");
    for (const char* key : {"thirdPartyId", "nickname", "sex", "iconName"}) defaults.setObject(parameters[key], key);
    defaults.synchronize();
    showLoading();
    auto proxy = loginProxy();
    if (!proxy) {
        hideLoading();
        return;
    }
    proxy->thirdPartyLoginWithParameters(parameters, afterLogin());
}

QXUserLoginProxy::Completion QXUserLoginMediator::afterLogin() {
    // The closure captures nothing, so it still hides the box and navigates after the mediator has
    // been removed.
    return [](const std::shared_ptr<QXHttpObject>& result) {
        hideLoading();
        leaveLoginScreen(result);
    };
}

void QXUserLoginMediator::leaveLoginScreen(const std::shared_ptr<QXHttpObject>& result) {
    // A refused password gives nothing: the error-code mediator tells the user.
    if (!result) return;
    // Gives nothing for an envelope without a session, such as a transport error or the proxy's
    // "no session" and "too large" failures; their respDesc, when it has text, is shown instead.
    auto session = result->data.objectAs<QXUserLoginDataModel>();
    if (!session) {
        if (hasText(result->respDesc)) toastInTheMiddle(textfields::textOrEmpty(result->respDesc));
        return;
    }
    auto navigation = currentNavigation();
    if (!navigation) return;
    // provinceCount is decimal text: "3" pops the login screen, while "0" leads to the chooser.
    if (session->provinceCount.integerValue() != 0) {
        navigation->popViewControllerAnimated(true);
        return;
    }
    // No region chosen yet: the chooser takes the login screen's place.
    auto chooser = regionChooser();
    if (!chooser) return;
    // The top controller is replaced. For example, [home, login] becomes [home, chooser], so going
    // back from the chooser returns to home rather than to the login screen.
    auto stack = navigation->viewControllers();
    if (!stack.empty()) stack.pop_back();
    stack.push_back(chooser);
    navigation->setViewControllers(stack, true);
}
