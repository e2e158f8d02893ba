// The application: its delegate, state, windows and the process-wide
// settings the screens set (status bar, badge, idle timer, network-activity
// indicator), and the application main that starts it all.
//
// Launch (applicationMain, or launch in tests): the main interface is made
// from the storyboard named by "UIMainStoryboardFile" in Info.json ("Main"
// when absent): a window of the screen's size whose root view controller is
// the storyboard's initial screen (its view is not loaded yet). The window
// is handed to the delegate, then application:didFinishLaunchingWithOptions:
// runs, then the window is made key and visible (the first screen loads and
// appears), then the application becomes active.
//
// Life events come from tests (enterBackground, openURL, …) or, in a running
// application, from signals: SIGUSR1 sends the application to the
// background, SIGUSR2 brings it back, SIGTERM terminates it. Signals are
// only noted by the handler and acted on by the run loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Badge.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Responder.h"

namespace ui {

class Window;

enum class ApplicationState { Active, Inactive, Background };

enum class StatusBarStyle { Default = 0, LightContent = 1 };

class Application : public Responder {
public:
    using App = std::shared_ptr<Application>;

    static App sharedApplication();

    // `UIApplicationMain`: makes the delegate of the named class, launches
    // with the options of "--launch-options <JSON>" (nil without), installs
    // the signal handlers and runs the main run loop until terminate().
    static int applicationMain(int argc, char** argv, const std::string& delegateClassName);

    // The launch sequence (top of this file), without running the loop.
    bool launch(const std::shared_ptr<ApplicationDelegate>& delegate, const fnd::Value& options);

    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    // Lets the delegate (and the window it holds) go while the process's
    // other singletons still stand: called by the executable's runner after
    // the application main returns, before static destruction.
    void releaseDelegate() { delegate_.reset(); }
    // Lets the delegate go and forgets everything the launch left (opened
    // addresses, the URL handler, the status-bar and badge settings, the
    // state), so that the next launch in this process finds the application
    // as a new process would: test programs run many launches in one process.
    void forgetLaunch();
    ApplicationState applicationState() const { return state_; }

    // --- life events
    void enterBackground();  // resign active, then enter background
    void enterForeground();  // enter foreground, then become active
    void terminate();        // will terminate, then the run loop stops
    // An URL handed to the application by another one.
    bool openURLFromApplication(const std::string& url, const std::string& sourceApplication = {},
                                const fnd::Value& annotation = {});
    void receiveDeviceToken(const fnd::Data& token);
    void receiveRemoteNotification(const fnd::Value& userInfo);

    // SIGUSR1 → enterBackground, SIGUSR2 → enterForeground, SIGTERM → terminate,
    // acted on by the main run loop. Installing twice is harmless.
    void installSignalHandlers();

    // --- windows
    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    void setKeyWindow(const std::shared_ptr<Window>& window);
    // The visible windows, lowest level first (the order touches are looked for in reverse).
    std::vector<std::shared_ptr<Window>> windows() const;
    // A window shown by makeVisible joins the visible windows (on top of its level).
    void windowBecameVisible(fnd::Badge<Window>, const std::shared_ptr<Window>& window) { noteVisible(window); }

    // --- process-wide settings the screens make
    StatusBarStyle statusBarStyle = StatusBarStyle::Default;
    bool statusBarHidden = false;
    void setStatusBarStyle(StatusBarStyle style, bool animated = false);
    void setStatusBarHidden(bool hidden, bool animated = false);
    long applicationIconBadgeNumber = 0;
    bool idleTimerDisabled = false;
    bool registeredForRemoteNotifications = false;
    void registerForRemoteNotifications() { registeredForRemoteNotifications = true; }

    // `openURL:` leaves the application: the address is recorded and handed
    // to the URL handler the program installed (the desktop's opener); the
    // handler's answer, or without one whether the address has a scheme.
    bool openURL(const std::string& url);
    using URLHandler = std::function<bool(const std::string& url)>;
    void setURLHandler(URLHandler handler) { urlHandler_ = std::move(handler); }
    bool canOpenURL(const std::string& url) const;
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    // The status-bar spinner runs while at least one request is in flight.
    bool networkActivityIndicatorEnabled = false;
    void incrementNetworkActivityCount();
    void decrementNetworkActivityCount();
    int networkActivityCount() const { return networkActivityCount_; }
    bool isNetworkActivityIndicatorVisible() const {
        return networkActivityIndicatorEnabled && networkActivityCount_ > 0;
    }

    Application() = default;

private:
    void post(const std::string& notification);
    void becomeActive();
    void noteVisible(const std::shared_ptr<Window>& window);

    std::shared_ptr<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationState::Inactive;
    std::weak_ptr<Window> keyWindow_;
    std::vector<std::weak_ptr<Window>> windows_;
    std::vector<std::string> openedURLs_;
    URLHandler urlHandler_;
    int networkActivityCount_ = 0;
};

}  // namespace ui
