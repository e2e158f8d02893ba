/*
 * Runs the application's life. applicationMain makes the delegate by class name through the class
 * registry, installs the signal handlers, launches, and runs the main run loop until terminate
 * stops it. launch builds the storyboard's window, runs the delegate's launch callbacks, shows the
 * window and makes the application active. enterBackground and enterForeground pass state_ through
 * Inactive on the way to their target, calling the delegate before posting each matching
 * notification. The class also keeps weak references to windows for ordering, forwards URLs and
 * remote-notification events to the delegate, and holds the process-wide settings that
 * forgetLaunch resets for the next launch in the same process.
 */
#include "platform/ui/Application.h"

#include <signal.h>

#include <algorithm>
#include <cstring>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/HeldStores.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SignalSource.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// "--launch-options JSON" or "--launch-options=JSON" (the command line has
// been checked by then: render/AppOptions.h).
fnd::Value launchOptions(int argc, char** argv) {
    constexpr std::string_view kName = "--launch-options";
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // In the separate form the next argument is the JSON; a name given last has no value and
        // the search continues.
        if (argument == kName && i + 1 < argc) return fnd::json::parse(argv[i + 1]);
        // In the joined form, JSON follows the '='. An argument such as "--launch-optionsX" starts
        // with the name but has no '=', so it is not taken.
        if (argument.starts_with(kName) && argument.substr(kName.size()).starts_with('='))
            return fnd::json::parse(argument.substr(kName.size() + 1));
    }
    // Without the option the value is the empty default, read by launch as no options.
    return {};
}

std::string mainStoryboardName() {
    auto name = fnd::Bundle::main().objectForInfoDictionaryKey("UIMainStoryboardFile");
    // Falls back to "Main" when the key is missing, is not text, or is empty.
    return name.isText() && !name.text().empty() ? name.text() : "Main";
}

}  // namespace

Application::App Application::sharedApplication() {
    // Created on the first call and shared for the rest of the process.
    static App app = std::make_shared<Application>();
    return app;
}

int Application::applicationMain(int argc, char** argv, const std::string& delegateClassName) {
    auto delegate = fnd::ClassRegistry::shared().createAs<ApplicationDelegate>(delegateClassName);
    if (!delegate) {
        fnd::log("Unable to instantiate the UIApplication delegate of class %@", delegateClassName);
        return 1;
    }
    auto app = sharedApplication();
    app->installSignalHandlers();
    app->launch(delegate, launchOptions(argc, argv));
    fnd::RunLoop::main().run();
    return 0;
}

bool Application::launch(const std::shared_ptr<ApplicationDelegate>& delegate, const fnd::Value& options) {
    delegate_ = delegate;
    state_ = ApplicationState::Inactive;
    auto app = self<Application>();
    std::string storyboardName = mainStoryboardName();
    // Without the storyboard no window is made here, and a window the delegate sets during
    // didFinishLaunching is still shown afterwards.
    if (Storyboard::exists(storyboardName)) {
        auto window = std::make_shared<Window>();
        window->setRootViewController(
            Storyboard::storyboardWithName(storyboardName)->instantiateInitialViewController());
        delegate->window = window;
    }
    // The result of willFinishLaunching is ignored; only didFinishLaunching's result is returned.
    delegate->application_willFinishLaunchingWithOptions(app, options);
    bool launched = delegate->application_didFinishLaunchingWithOptions(app, options);
    if (delegate->window) delegate->window->makeKeyAndVisible();
    post("UIApplicationDidFinishLaunchingNotification");
    becomeActive();
    return launched;
}

void Application::becomeActive() {
    state_ = ApplicationState::Active;
    if (delegate_) delegate_->applicationDidBecomeActive(self<Application>());
    post("UIApplicationDidBecomeActiveNotification");
}

void Application::post(const std::string& notification) {
    fnd::NotificationCenter::defaultCenter().post(notification, shared_from_this());
}

void Application::enterBackground() {
    // A second SIGUSR1 while already in the background does nothing.
    if (state_ == ApplicationState::Background) return;
    auto app = self<Application>();
    // Passing through Inactive lets the delegate and observers see resign-active before
    // enter-background.
    state_ = ApplicationState::Inactive;
    if (delegate_) delegate_->applicationWillResignActive(app);
    post("UIApplicationWillResignActiveNotification");
    state_ = ApplicationState::Background;
    if (delegate_) delegate_->applicationDidEnterBackground(app);
    post("UIApplicationDidEnterBackgroundNotification");
    // What the stores hold in memory, the progress just saved with it, is
    // tried at once: in the background the system may end the process.
    fnd::heldstores::tryNow();
}

void Application::enterForeground() {
    // Only a backgrounded application comes forward; in any other state the call is ignored.
    if (state_ != ApplicationState::Background) return;
    // Room made meanwhile (the candidate left to make it): saved before the screens look.
    fnd::heldstores::tryNow();
    state_ = ApplicationState::Inactive;
    if (delegate_) delegate_->applicationWillEnterForeground(self<Application>());
    post("UIApplicationWillEnterForegroundNotification");
    becomeActive();
}

void Application::terminate() {
    if (delegate_) delegate_->applicationWillTerminate(self<Application>());
    post("UIApplicationWillTerminateNotification");
    // Stopping the main run loop lets applicationMain return 0.
    fnd::RunLoop::main().stop();
}

bool Application::openURLFromApplication(const std::string& url, const std::string& sourceApplication,
                                         const fnd::Value& annotation) {
    if (!delegate_) return false;
    fnd::Dictionary options;
    // An empty source and a nil annotation are left out of the options rather than stored as empty
    // values.
    if (!sourceApplication.empty()) options.set(kOpenURLOptionsSourceApplicationKey, sourceApplication);
    if (!annotation.isNil()) options.set(kOpenURLOptionsAnnotationKey, annotation);
    return delegate_->application_openURL_options(self<Application>(), url, fnd::Value(std::move(options)));
}

void Application::receiveDeviceToken(const fnd::Data& token) {
    if (delegate_) delegate_->application_didRegisterForRemoteNotificationsWithDeviceToken(self<Application>(), token);
}

void Application::receiveRemoteNotification(const fnd::Value& userInfo) {
    if (delegate_) delegate_->application_didReceiveRemoteNotification(self<Application>(), userInfo);
}

void Application::installSignalHandlers() {
    fnd::SignalSource::install(SIGUSR1, fnd::bindToOwner(this, &Application::enterBackground));
    fnd::SignalSource::install(SIGUSR2, fnd::bindToOwner(this, &Application::enterForeground));
    fnd::SignalSource::install(SIGTERM, fnd::bindToOwner(this, &Application::terminate));
}

// --- windows

void Application::setKeyWindow(const std::shared_ptr<Window>& window) {
    keyWindow_ = window;
    noteVisible(window);
}

void Application::noteVisible(const std::shared_ptr<Window>& window) {
    // Drops expired entries and any earlier entry for this window, then appends it, so each window
    // appears once and the most recently shown comes last.
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&](const auto& w) { return w.expired() || w.lock() == window; }),
                   windows_.end());
    windows_.push_back(window);
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
    std::vector<std::shared_ptr<Window>> visible;
    for (const auto& weak : windows_) {
        if (auto window = weak.lock(); window && !window->isHidden()) visible.push_back(window);
    }
    // The stable sort keeps the order of showing within a level, so among windows of equal level
    // the latest shown stays last.
    std::stable_sort(visible.begin(), visible.end(),
                     [](const auto& a, const auto& b) { return a->windowLevel < b->windowLevel; });
    return visible;
}

// --- settings

void Application::setStatusBarStyle(StatusBarStyle style, bool) { statusBarStyle = style; }

// The animated flag is ignored; the setting changes at once.
void Application::setStatusBarHidden(bool hidden, bool) { statusBarHidden = hidden; }

// Returns the delegate, state, key window, URL record, handler and settings to their starting
// values.
void Application::forgetLaunch() {
    delegate_.reset();
    state_ = ApplicationState::Inactive;
    keyWindow_.reset();
    openedURLs_.clear();
    urlHandler_ = nullptr;
    statusBarStyle = StatusBarStyle::Default;
    statusBarHidden = false;
    applicationIconBadgeNumber = 0;
    idleTimerDisabled = false;
    registeredForRemoteNotifications = false;
    networkActivityIndicatorEnabled = false;
    networkActivityCount_ = 0;
}

bool Application::openURL(const std::string& url) {
    openedURLs_.push_back(url);
    // The address is recorded even when neither the handler nor the scheme check lets it open.
    return urlHandler_ ? urlHandler_(url) : canOpenURL(url);
}

// Any colon counts as a scheme: "mailto:x" passes and "example" fails.
bool Application::canOpenURL(const std::string& url) const { return url.find(':') != std::string::npos; }

void Application::incrementNetworkActivityCount() { ++networkActivityCount_; }

// Clamped at zero, so an extra decrement cannot leave the count at -1 and keep the next request's
// spinner from showing.
void Application::decrementNetworkActivityCount() { networkActivityCount_ = std::max(0, networkActivityCount_ - 1); }

}  // namespace ui
