/*
 * These tests drive the application delegate through launch, going to the background and back,
 * incoming URLs, the device token and remote pushes, and check each effect through one shared
 * trace. Recording subclasses of the push, Alipay and WeChat proxies and of the request serializer
 * append to that trace. replaceServiceProxies registers the recording proxies under the real class
 * names before the base set-up and restores the real classes at tear-down. SetUp also installs the
 * recording serializer on the shared session manager, so the two launch checks appear in the trace
 * by their parameters. TearDown waits for network activity to end before it resets the delegate,
 * the module manager and the facade.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/EasyMediator.h"
#include "core/JWHTTPSessionManager.h"
#include "core/JWHTTPSessionManagerRequestSerializer.h"
#include "core/ModuleManager.h"
#include "core/QXAlixPayProxy.h"
#include "core/QXCountdownScreen.h"
#include "core/QXUMProxy.h"
#include "core/QXWeChatProxy.h"
#include "core/WQClient.h"
#include "core/YVAppDelegate.h"
#include "mocks/QXMocksNotifications.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/QXMain_Controller.h"
#include "shell/YVYinDaoTuView.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Calls from the recording classes and listeners, in order. SetUp clears it, and cases clear it
// again to drop the launch's entries before the step they check.
std::vector<std::string> trace;

// Stand-ins of the service proxies, registered under their names.
class RecordingPushProxy : public QXUMProxy {
public:
    // The suffix " after modules" is added only if WQClient can already retrieve the account-info
    // proxy at this point.
    void UMSetUp(const fnd::Value& options) override {
        // The modules are registered before the services are set up.
        bool registered = WQClient::getInstance()->retrieveProxy("kQXUserAccountInfoProxy") != nullptr;
        trace.push_back("UMSetUp " + options["launch"].stringValue() + (registered ? " after modules" : ""));
    }
    // Keeps the base behaviour, then logs the message's id entry, or its launch entry when it has
    // no id.
    void collectHistoryMessage(const fnd::Value& message) override {
        QXUMProxy::collectHistoryMessage(message);
        const fnd::Value& id = message["id"].isNil() ? message["launch"] : message["id"];
        trace.push_back("collect " + id.stringValue());
    }
    // "show" marks a message shown in the app, while "service alert" marks one handed to the push
    // service. The push case tells active from background by these two entries.
    void showPushMessage() override { trace.push_back("show"); }
    void UMdidReceiveRemoteNotification(const fnd::Value&) override { trace.push_back("service alert"); }
};
class RecordingAlipay : public QXAlixPayProxy {
public:
    // Logs each URL offered and reports it as handled.
    bool handleResultUrl(const std::string& url) override {
        trace.push_back("alipay " + url);
        return true;
    }
};
class RecordingWeChat : public QXWeChatProxy {
public:
    bool HandleOpenURLl(const std::string& url) override {
        trace.push_back("wechat " + url);
        return true;
    }
};
// A screen that is also a countdown screen. The background case expects it paused with zanting on
// going to the background and restarted with start on return, while it is on top.
class TimedPaper : public ui::ViewController, public QXCountdownScreen {
public:
    void zanting() override { trace.push_back("zanting"); }
    void start() override { trace.push_back("start"); }
};

// Records the two launch checks as the shared client encodes them: the
// platform status (old-style, {"platform", "version"}) and the version
// update ({"versionNo", …}).
class RecordingSerializer : public JWHTTPSessionManagerRequestSerializer {
public:
    fnd::Value encodeParametersByDecodedParameters(const fnd::Value& parameters, std::string_view url,
                                                   net::ErrorPtr& error) const override {
        record(parameters);
        return JWHTTPSessionManagerRequestSerializer::encodeParametersByDecodedParameters(parameters, url, error);
    }
    fnd::Value encodeParametersByDecodedParameters(const fnd::Value& parameters, net::ErrorPtr& error) const override {
        record(parameters);
        return JWHTTPSessionManagerRequestSerializer::encodeParametersByDecodedParameters(parameters, error);
    }

private:
    // versionNo is tested first, so a parameter set carrying both keys counts as the version
    // check; sets with neither key are not logged.
    static void record(const fnd::Value& parameters) {
        if (!parameters["versionNo"].isNil()) {
            trace.push_back("version check");
        } else if (!parameters["platform"].isNil()) {
            trace.push_back("platform status check");
        }
    }
};

// The stand-ins take the proxies' class names for this suite's cases only
// (other suites of this program launch the real ones).
void replaceServiceProxies(bool replace) {
    // Calling with false registers the real classes under the same names again, undoing the
    // replacement for other suites.
    auto& registry = fnd::ClassRegistry::shared();
    if (replace) {
        registry.add("QXUMProxy", [] { return std::make_shared<RecordingPushProxy>(); });
        registry.add("QXAlixPayProxy", [] { return std::make_shared<RecordingAlipay>(); });
        registry.add("QXWeChatProxy", [] { return std::make_shared<RecordingWeChat>(); });
    } else {
        registry.add("QXUMProxy", [] { return std::make_shared<QXUMProxy>(); });
        registry.add("QXAlixPayProxy", [] { return std::make_shared<QXAlixPayProxy>(); });
        registry.add("QXWeChatProxy", [] { return std::make_shared<QXWeChatProxy>(); });
    }
}

class AppDelegateTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        // Done before the base set-up and before anything is launched, so the launch creates the
        // recording proxies.
        replaceServiceProxies(true);
        PlatformTest::SetUp();
        trace.clear();
        services::ShareService::shared().reset();
        // The WeChat app id is the scheme of the first URL in the URL case.
        fnd::Settings::shared().set("wechat.appId", "wx0123456789abcdef");
        app = ui::Application::sharedApplication();
        delegate = std::make_shared<YVAppDelegate>();
        // Every request the shared manager encodes, in either form, now passes through record.
        JWHTTPSessionManager::sharedManager()->requestSerializer = std::make_shared<RecordingSerializer>();
    }
    void TearDown() override {
        // The launch's checks go to an address that does not resolve; their
        // failures come back within the case, however quick the launch was.
        EXPECT_TRUE(fnd::RunLoop::main().runUntil(
            [] { return net::NetworkActivityIndicator::shared().activityCount() == 0; }, 30))
            << "requests still in flight at the end of the case";
        // Done only after the wait above, so late replies still find the delegate.
        delegate.reset();
        ModuleManager::resetInstance();
        mvc::Facade::resetInstance();
        replaceServiceProxies(false);
        PlatformTest::TearDown();
    }
    void launch(fnd::Value options = {}) {
        // One advance lets the first screen appear and the launch requests start.
        app->launch(delegate, options);
        advance(1);
    }
    std::shared_ptr<ui::NavigationController> navigation() {
        // Null when the window's root is not a navigation controller.
        return std::dynamic_pointer_cast<ui::NavigationController>(delegate->window->rootViewController());
    }
    ui::Application::App app;
    std::shared_ptr<YVAppDelegate> delegate;
};

TEST_F(AppDelegateTest, TheLaunchRunsItsStepsInOrderUpToTheFirstScreen) {
    // The launching push keeps its payload as a JSON string under "custom"; the launch case
    // expects its id 9 in the trace as "collect 9".
    fnd::Value launchPush(fnd::Dictionary{{"custom", R"({"id":9,"type":2})"}});
    launch(fnd::Value(fnd::Dictionary{{"launch", "opts"}, {ui::kLaunchOptionsRemoteNotificationKey, launchPush}}));
    // The message of the push that launched the application is the pending
    // one, shown when the application becomes active.
    EXPECT_EQ(trace, (std::vector<std::string>{"UMSetUp opts after modules", "collect 9", "platform status check",
                                               "version check", "show"}));
    EXPECT_FALSE(app->statusBarHidden);
    EXPECT_EQ(app->statusBarStyle, ui::StatusBarStyle::LightContent);
    EXPECT_TRUE(app->networkActivityIndicatorEnabled);
    EXPECT_TRUE(net::ReachabilityManager::sharedManager()->isMonitoring());
    EXPECT_EQ(delegate->window->backgroundColor(), ui::Color::rgb255(35, 172, 196));
    ASSERT_TRUE(navigation());
    // The tab shell is the first screen; with no session its home tab put the login screen over it.
    ASSERT_EQ(navigation()->viewControllers().size(), 2u);
    EXPECT_EQ(navigation()->viewControllers().front()->className(), "QXMain_Controller");
    EXPECT_EQ(navigation()->topViewController()->className(), "YVLoginViewController");
}

// The guide pages laid over the window.
std::size_t guidesOn(const ui::Window& window) {
    // Counts only the window's direct subviews that are YVYinDaoTuView.
    auto subviews = window.subviews();
    return std::count_if(subviews.begin(), subviews.end(),
                         [](const auto& view) { return std::dynamic_pointer_cast<YVYinDaoTuView>(view) != nullptr; });
}

// Without a session the first frame shows the login screen (and on a first
// run the guide): the tab shell and its home tab are built when the login
// screen gives way, not behind it. (With a session: TabShellTest.)
TEST_F(AppDelegateTest, TheTabShellIsBuiltWhenTheLoginScreenGivesWay) {
    launch();
    ASSERT_EQ(navigation()->viewControllers().size(), 2u);
    auto shell = std::dynamic_pointer_cast<QXMain_Controller>(navigation()->viewControllers().front());
    ASSERT_TRUE(shell);
    // The shell is on the stack under the login screen, but its view is not loaded yet.
    EXPECT_FALSE(shell->isViewLoaded());
    EXPECT_TRUE(navigation()->topViewController()->isViewLoaded());
    EXPECT_EQ(guidesOn(*delegate->window), 1u) << "a first run";

    // Saving a token under UserLoginTokenKey before the pop gives the home tab a session once the
    // shell loads.
    fnd::UserDefaults::standard().setObject("tok-1", "UserLoginTokenKey");
    navigation()->popViewControllerAnimated(false);
    advance(1);
    EXPECT_TRUE(shell->isViewLoaded());
    ASSERT_EQ(shell->childViewControllers().size(), 1u);
    EXPECT_EQ(shell->childViewControllers().front()->className(), "QXMain_RootViewController");
    EXPECT_EQ(navigation()->viewControllers().size(), 1u) << "the home tab asks for no second login";
    EXPECT_EQ(guidesOn(*delegate->window), 1u) << "nor lays a second guide";
}

TEST_F(AppDelegateTest, BackgroundAndForegroundPauseTheTimedScreenThenTellTheFacade) {
    launch();
    navigation()->pushViewController(std::make_shared<TimedPaper>(), false);
    advance(1);
    // Hears only the two timer notifications. The expected order puts each screen call before the
    // matching notification.
    auto listener = std::make_shared<EasyMediator>();
    listener->startUpListen([](const mvc::Notification& n) { trace.push_back(n.name()); },
                            {kMocksEnterBackgroundCheckTimerNotification, kMocksEnterForegroundCheckTimerNotification});
    trace.clear();
    app->enterBackground();
    EXPECT_TRUE(delegate->misInBackGround);
    app->enterForeground();
    EXPECT_FALSE(delegate->misInBackGround);
    EXPECT_EQ(trace, (std::vector<std::string>{"zanting", kMocksEnterBackgroundCheckTimerNotification, "start",
                                               kMocksEnterForegroundCheckTimerNotification}));
    listener->shutDown();
}

TEST_F(AppDelegateTest, AnotherScreenOnTopIsLeftAloneButTheFacadeStillHears) {
    // Without a TimedPaper pushed, the trace holds no zanting or start, only the facade's
    // commands.
    launch();
    auto listener = std::make_shared<EasyMediator>();
    listener->startUpListen([](const mvc::Notification& n) { trace.push_back(n.name()); },
                            {"QXSystemEnterBackgroundCommand", "kQXSystemEnterForegroundCommand"});
    trace.clear();
    app->enterBackground();
    app->enterForeground();
    EXPECT_EQ(trace, (std::vector<std::string>{"QXSystemEnterBackgroundCommand", "kQXSystemEnterForegroundCommand"}));
    listener->shutDown();
}

TEST_F(AppDelegateTest, IncomingURLsGoToAlipayFirstThenWeChatOrTheShareService) {
    launch();
    // The share service now declines, so a URL that only it is asked about opens nothing.
    services::ShareService::shared().handleOpenURLAnswer = false;
    trace.clear();
    EXPECT_TRUE(app->openURLFromApplication("wx0123456789abcdef://pay/?ret=0"));
    EXPECT_FALSE(app->openURLFromApplication("alipayquorexdurel://safepay/?x"));
    // The WeChat-scheme URL goes to Alipay, then WeChat, and the call returns true. The Alipay URL
    // goes to Alipay, then the share service, which records it and declines, so the call returns
    // false.
    EXPECT_EQ(trace, (std::vector<std::string>{"alipay wx0123456789abcdef://pay/?ret=0",
                                               "wechat wx0123456789abcdef://pay/?ret=0",
                                               "alipay alipayquorexdurel://safepay/?x"}));
    EXPECT_EQ(services::ShareService::shared().openedURLs,
              (std::vector<std::string>{"alipayquorexdurel://safepay/?x"}));
}

TEST_F(AppDelegateTest, TheDeviceTokenIsStoredAsBareHex) {
    launch();
    // Eight bytes become 16 lowercase hex digits with no separators; leading and trailing zeros
    // are kept, e.g. 0x01 → "01" and 0x00 → "00".
    app->receiveDeviceToken(fnd::Data{0x12, 0x34, 0xab, 0xcd, 0x01, 0x02, 0xef, 0x00});
    EXPECT_EQ(fnd::UserDefaults::standard().stringForKey("DeviceToken"), "1234abcd0102ef00");
}

TEST_F(AppDelegateTest, PushesShowAtOnceWhenActiveAndGoToTheServiceFromTheBackground) {
    launch();
    app->applicationIconBadgeNumber = 3;
    fnd::Value message(fnd::Dictionary{{"custom", R"({"id":7,"type":1})"}});
    trace.clear();
    // While active, the badge drops from 3 to 0, and the message is collected and then shown.
    app->receiveRemoteNotification(message);
    EXPECT_EQ(app->applicationIconBadgeNumber, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"collect 7", "show"}));

    trace.clear();
    // From the background, the message is still collected but handed to the service alert instead
    // of shown.
    app->enterBackground();
    app->receiveRemoteNotification(message);
    EXPECT_EQ(trace, (std::vector<std::string>{"collect 7", "service alert"}));

    trace.clear();
    // Still in the background: a push with no "custom" payload is not collected, only handed to
    // the service alert.
    app->receiveRemoteNotification(fnd::Value(fnd::Dictionary{{"aps", fnd::Dictionary{{"alert", "hi"}}}}));
    EXPECT_EQ(trace, (std::vector<std::string>{"service alert"}));
}

}  // namespace
