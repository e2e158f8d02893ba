/*
 * Runs the application's life cycle. Launch starts the store and folder listeners, registers the
 * modules and starts network watching. It then styles the status bar and window, picks and
 * prepares the first screen, sets up pushes, and checks platform status and version. Going to the
 * background pauses a countdown screen on top and announces it on the facade, and returning
 * restarts it. Incoming URLs go through `routeURL`; pushes go to the push proxy, whose collected
 * message is shown once the application is active.
 */
#include "core/YVAppDelegate.h"

#include "core/DataFolderCheck.h"
#include "core/FirstScreen.h"
#include "core/LocalStoreNotice.h"
#include "core/NavigationAccess.h"
#include "core/QXAlixPayProxy.h"
#include "core/QXCountdownScreen.h"
#include "core/QXSimpleAPI.h"
#include "core/QXSystemConfig.h"
#include "core/QXUMProxy.h"
#include "core/QXWeChatProxy.h"
#include "core/ScreenFactory.h"
#include "core/WQClient.h"
#include "core/YVNetWorkTool.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

QD_REGISTER_CLASS(YVAppDelegate);

namespace {

// This is null when no proxy is registered under that name, so every caller checks it.
std::shared_ptr<QXUMProxy> pushProxy() { return WQClient::getInstance()->retrieveProxyAs<QXUMProxy>("QXUMProxy"); }

// The older timed screen on top, if that is what is on top.
std::shared_ptr<QXCountdownScreen> countdownOnTop() {
    auto navigation = NavigationAccess::current();
    // This is null when there is no navigation or its top screen is of another kind.
    return navigation ? std::dynamic_pointer_cast<QXCountdownScreen>(navigation->curTopViewController()) : nullptr;
}

// "Main" holds two root screens, the tab shell and the older tile desktop; the
// setting "app.firstScreen" names the one under the navigation controller
// (the storyboard's own choice when empty).
void chooseFirstScreen(const std::shared_ptr<ui::Window>& window) {
    std::string scene = fnd::Settings::shared().string("app.firstScreen");
    auto navigation =
        window ? std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController()) : nullptr;
    // An empty setting or a root that is not a navigation controller keeps the storyboard's
    // choice, and so does a scene that cannot be instantiated.
    if (scene.empty() || !navigation) return;
    if (auto first = screens::instantiate("Main", scene)) navigation->setViewControllers({first}, false);
}

void prepareFirstScreen(const std::shared_ptr<ui::Window>& window) {
    auto navigation =
        window ? std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController()) : nullptr;
    if (!navigation || navigation->viewControllers().empty()) return;
    // Only a front screen of the FirstScreen kind is prepared; any other is left as it is.
    if (auto first = std::dynamic_pointer_cast<FirstScreen>(navigation->viewControllers().front()))
        first->prepareToShowFirst();
}

}  // namespace

YVAppDelegate::~YVAppDelegate() {
    // Modules are unregistered only when a facade already exists.
    if (mvc::Facade::existingInstance()) QXSystemConfig::sharedQXSystemConfig()->unRregisterAllModules();
}

bool YVAppDelegate::application_didFinishLaunchingWithOptions(const App& app, const fnd::Value& options) {
    // Both listeners start before any other launch step runs.
    mStoreNotice = std::make_shared<LocalStoreNotice>();
    mStoreNotice->listen();
    mFolderCheck = std::make_shared<DataFolderCheck>();
    mFolderCheck->listen();
    auto config = QXSystemConfig::sharedQXSystemConfig();
    config->registerAllModules();
    YVNetWorkTool::startMonitorNetWork();
    app->setStatusBarHidden(false);
    app->setStatusBarStyle(ui::StatusBarStyle::LightContent);
    net::ReachabilityManager::sharedManager()->startMonitoring();
    app->networkActivityIndicatorEnabled = true;
    if (window) window->setBackgroundColor(ui::Color::rgb255(35, 172, 196));
    // The first screen is chosen before it is prepared, since preparing acts on whatever now sits
    // at the front of the navigation stack.
    chooseFirstScreen(window);
    prepareFirstScreen(window);
    mFolderCheck->alertIfUnwritable();
    if (auto push = pushProxy()) {
        push->UMSetUp(options);
        // The push that launched the application, if one did: its message
        // is shown once the application is active.
        push->collectHistoryMessage(QXUMProxy::launchPushMessage(options));
    }
    config->checkPlatformStatus();
    config->checkVersionUpdate();
    return true;
}

// Set on resigning active and cleared on becoming active. While it is set, an arriving push is
// handed to the push library instead of being shown at once.
void YVAppDelegate::applicationWillResignActive(const App&) { misInBackGround = true; }

void YVAppDelegate::applicationDidEnterBackground(const App&) {
    // Only a countdown screen on top is paused; one lower in the stack is not touched.
    if (auto screen = countdownOnTop()) screen->zanting();
    WQClient::getInstance()->sendNotification("QXSystemEnterBackgroundCommand");
}

void YVAppDelegate::applicationWillEnterForeground(const App&) {
    if (auto screen = countdownOnTop()) screen->start();
    WQClient::getInstance()->sendNotification("kQXSystemEnterForegroundCommand");
}

void YVAppDelegate::applicationDidBecomeActive(const App&) {
    misInBackGround = false;
    // The stores opened before the window was up (the user defaults, the mock store).
    if (mStoreNotice) mStoreNotice->tellUntold();
    auto push = pushProxy();
    // A message collected at launch or while in the background is shown here, once the history map
    // holds something.
    if (push && !push->mHistroyMessageMap.isNil()) push->showPushMessage();
}

void YVAppDelegate::applicationWillTerminate(const App&) {}

bool YVAppDelegate::routeURL(const std::string& url) {
    auto facade = WQClient::getInstance();
    // The Alipay proxy sees every URL first and its result is ignored, so the WeChat or share
    // answer decides the return value.
    if (auto alipay = facade->retrieveProxyAs<QXAlixPayProxy>("QXAlixPayProxy")) alipay->handleResultUrl(url);
    std::string weChatId = fnd::Settings::shared().string("wechat.appId");
    // An empty app id skips the WeChat branch, since every URL would match an empty prefix.
    if (!weChatId.empty() && fnd::text::hasPrefix(url, weChatId)) {
        auto weChat = facade->retrieveProxyAs<QXWeChatProxy>("QXWeChatProxy");
        return weChat && weChat->HandleOpenURLl(url);
    }
    return services::ShareService::shared().handleOpenURL(url);
}

bool YVAppDelegate::application_openURL_options(const App&, const std::string& url, const fnd::Value&) {
    return routeURL(url);
}

bool YVAppDelegate::application_handleOpenURL(const App&, const std::string& url) { return routeURL(url); }

bool YVAppDelegate::application_openURL_sourceApplication_annotation(const App&, const std::string& url,
                                                                     const std::string&, const fnd::Value&) {
    return routeURL(url);
}

void YVAppDelegate::application_didRegisterForRemoteNotificationsWithDeviceToken(const App&,
                                                                                 const fnd::Data& deviceToken) {
    // The token's printed form, "<hex hex ...>", without its brackets and blanks.
    std::string text = fnd::Value(deviceToken).description();
    // For example, "<1a2b 3c4d>" is stored as "1a2b3c4d".
    std::erase_if(text, [](char c) { return c == '<' || c == '>' || c == ' '; });
    auto& defaults = fnd::UserDefaults::standard();
    defaults.setObject(text, "DeviceToken");
    defaults.synchronize();
}

void YVAppDelegate::application_didReceiveRemoteNotification(const App& app, const fnd::Value& userInfo) {
    // The badge is cleared for every incoming push, even when no push proxy exists.
    app->applicationIconBadgeNumber = 0;
    auto push = pushProxy();
    if (!push) return;
    const fnd::Value& custom = userInfo["custom"];
    // A push without "custom" goes straight to the push library. One with it is collected, shown
    // at once when active, and otherwise also handed on.
    if (!custom.isNil()) {
        push->collectHistoryMessage(QXSimpleAPI::jsonConvertObject(custom.stringValue()));
        if (!misInBackGround) {
            push->showPushMessage();
            return;
        }
    }
    push->UMdidReceiveRemoteNotification(userInfo);
}
