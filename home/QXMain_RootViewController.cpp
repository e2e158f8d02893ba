#include "home/QXMain_RootViewController.h"

#include "core/NavigationAccess.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

QD_REGISTER_SCREEN(QXMain_RootViewController);
QD_REGISTER_OUTLETS(QXMain_RootViewController);

namespace {

constexpr const char* kPageName = "desktop";
constexpr const char* kGuideNib = "YVYinDaoTuView";
constexpr double kStatusBarHeight = 20;

// One of the guide's buttons, which the guide view answers by name.
std::shared_ptr<ui::Button> guideButton(fnd::Object& guide, const char* name) {
    return ui::performSelector(guide, name).objectAs<ui::Button>();
}

}  // namespace

void QXMain_RootViewController::outlets(ui::OutletTable<QXMain_RootViewController>& table) {
    table.action("onSearch:", &QXMain_RootViewController::onSearch)
        .action("onLogin:", &QXMain_RootViewController::onLogin)
        .action("login", &QXMain_RootViewController::login)
        .action("regist", &QXMain_RootViewController::regist);
}

void QXMain_RootViewController::viewWillAppear(bool animated) {
    QXUTableViewController::viewWillAppear(animated);
    needLogin();
    needGuide();
    services::AnalyticsService::shared().beginLogPageView(kPageName);
}

void QXMain_RootViewController::viewWillDisappear(bool animated) {
    QXUTableViewController::viewWillDisappear(animated);
    services::AnalyticsService::shared().endLogPageView(kPageName);
}

void QXMain_RootViewController::onSearch(const fnd::ObjectPtr& sender) {
    if (YVAppInfo::appInfo()->userId().stringValue().empty()) {
        onLogin(sender);
        return;
    }
    // The search screen comes with the search feature; until then there is no scene (logged).
    auto search = qxu::instantiateFromStoryboard("QXSearch_RootViewController");
    if (!search) return;
    search->fd_prefersNavigationBarHidden = true;
    if (auto navigation = navigationController()) navigation->pushViewController(search, true);
}

void QXMain_RootViewController::onLogin(const fnd::ObjectPtr&) {
    qxu::pushScene(*this, "Main", "YVLoginViewController", true);
}

bool QXMain_RootViewController::needLogin() {
    if (!fnd::UserDefaults::standard().stringForKey("UserLoginTokenKey").value_or("").empty()) return false;
    qxu::pushScene(*this, "Main", "YVLoginViewController", false);
    return true;
}

bool QXMain_RootViewController::needGuide() {
    auto& defaults = fnd::UserDefaults::standard();
    if (!defaults.objectForKey("isFirst").isNil()) return false;
    defaults.setObject("1", "ISEnableChooseCollectField");
    defaults.synchronize();
    loadWelcomeImg();
    return true;
}

void QXMain_RootViewController::loadWelcomeImg() {
    if (!ui::Nib::exists(kGuideNib)) {
        // Without the guide pages the first run is over at once, so the
        // first-run switch is set once and not again at every appearance.
        fnd::log("loadWelcomeImg: no guide nib %@; the first run goes on without it", std::string(kGuideNib));
        login();
        return;
    }
    auto objects = ui::Nib::loadNibNamed(kGuideNib, nullptr);
    auto guide = objects.empty() ? nullptr : std::dynamic_pointer_cast<ui::View>(objects.front());
    auto navigation = NavigationAccess::current();
    auto window = navigation ? navigation->curWindows() : nullptr;
    if (!guide || !window) {
        fnd::log("loadWelcomeImg: no guide view or no window");
        return;
    }
    ui::Rect screen = ui::Screen::mainScreen().bounds();
    guide->setFrame({0, kStatusBarHeight, screen.width(), screen.height() - kStatusBarHeight});
    window->addSubview(guide);
    ui::performSelector(*guide, "createScroll");
    if (auto button = guideButton(*guide, "loginBtn")) {
        button->addTarget(self<QXMain_RootViewController>(), &QXMain_RootViewController::login,
                          ui::ControlEvent::TouchUpInside);
    }
    if (auto button = guideButton(*guide, "registBtn")) {
        button->addTarget(self<QXMain_RootViewController>(), &QXMain_RootViewController::regist,
                          ui::ControlEvent::TouchUpInside);
    }
    mpGuideMapView = guide;
}

void QXMain_RootViewController::login() {
    if (mpGuideMapView) mpGuideMapView->removeFromSuperview();
    mpGuideMapView = nullptr;
    auto& defaults = fnd::UserDefaults::standard();
    defaults.setObject(fnd::Value(fnd::Dictionary{{"11", "11"}}), "isFirst");
    defaults.synchronize();
}

void QXMain_RootViewController::regist() {
    login();
    qxu::pushScene(*this, "Main", "YVRegistViewController", true);
}
