/*
 * Drives the shared application object through launch, a run that ends on terminate, signal-driven
 * moves to the background and back, URL and notification hand-off, and process-wide settings. Each
 * delegate here appends one line per callback to the shared journal, and each test reads and
 * clears it with takeJournal. Expected sequences therefore compare whole orderings, including the
 * screen callbacks that ScreenTest records. Tests that check a callback order call takeJournal
 * after setup, so launch entries do not leak into later expectations. The app field is the same
 * object that applicationMain drives, so its delegate() shows what applicationMain built.
 */
#include "platform/ui/Application.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ScreenTestSupport.h"

namespace qd::test {

// Notes every callback in the journal.
class JournalDelegate : public ui::ApplicationDelegate {
public:
    // Keeps the last options passed at launch, so tests can compare them with what was given or
    // with what was parsed from the command line.
    fnd::Value launchOptions;
    bool application_didFinishLaunchingWithOptions(const App&, const fnd::Value& options) override {
        launchOptions = options;
        journal().push_back("didFinishLaunching");
        return true;
    }
    void applicationWillResignActive(const App&) override { journal().push_back("willResignActive"); }
    void applicationDidEnterBackground(const App&) override { journal().push_back("didEnterBackground"); }
    void applicationWillEnterForeground(const App&) override { journal().push_back("willEnterForeground"); }
    void applicationDidBecomeActive(const App&) override { journal().push_back("didBecomeActive"); }
    void applicationWillTerminate(const App&) override { journal().push_back("willTerminate"); }
    bool application_handleOpenURL(const App&, const std::string& url) override {
        journal().push_back("handleOpenURL " + url);
        return true;
    }
    // Journals the custom entry as a string, so the notification {"custom": "{}"} is logged as
    // "remote {}".
    void application_didReceiveRemoteNotification(const App&, const fnd::Value& userInfo) override {
        journal().push_back("remote " + userInfo["custom"].stringValue());
    }
};

// Answers the sourced open-URL callback with false; the test expects openURLFromApplication to
// return that false without going on to handleOpenURL.
class SourceDelegate : public JournalDelegate {
public:
    bool application_openURL_sourceApplication_annotation(const App&, const std::string& url, const std::string& source,
                                                          const fnd::Value&) override {
        journal().push_back("openURL " + url + " from " + source);
        return false;
    }
};

}  // namespace qd::test

// Registers JournalDelegate under the name that applicationMain is given, so the delegate can be
// built from a string; an unregistered name makes applicationMain return 1.
QD_REGISTER_CLASS_AS(qd::test::JournalDelegate, "JournalDelegate");

namespace qd::test {
namespace {

using Journal = std::vector<std::string>;

class ApplicationTest : public ScreenTest {
protected:
    std::shared_ptr<ui::Application> app = ui::Application::sharedApplication();
};

TEST_F(ApplicationTest, LaunchLoadsMainThenCallsTheDelegateThenShowsTheFirstScreen) {
    auto delegate = std::make_shared<JournalDelegate>();
    fnd::Value options(fnd::Dictionary{{"custom", "{\"type\":1}"}});
    EXPECT_TRUE(app->launch(delegate, options));
    // The main interface is made first; the first screen's view loads only after the launch callback.
    EXPECT_EQ(takeJournal(),
              (Journal{"screen.willMoveToParent", "screen.didMoveToParent", "didFinishLaunching", "screen.viewDidLoad",
                       "screen.viewWillAppear", "screen.viewDidAppear", "didBecomeActive"}));
    EXPECT_EQ(delegate->launchOptions, options);
    ASSERT_TRUE(delegate->window);
    EXPECT_EQ(app->keyWindow(), delegate->window);
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(delegate->window->rootViewController());
    ASSERT_TRUE(navigation);
    EXPECT_EQ(navigation->topViewController()->title, "QuorexDurel");
    EXPECT_EQ(app->applicationState(), ui::ApplicationState::Active);
}

TEST_F(ApplicationTest, ApplicationMainMakesTheDelegateByNameAndRunsUntilTerminated) {
    // Queued before applicationMain starts its loop, so terminate runs once the loop begins and
    // applicationMain can return.
    fnd::dispatchAsyncMain([this] { app->terminate(); });
    std::string options = R"({"UIApplicationLaunchOptionsRemoteNotificationKey": {"custom": "x"}})";
    char arg0[] = "quorexdurel", arg1[] = "--launch-options";
    // argv ends with nullptr, as in a real main; argc is 3, so the JSON after --launch-options is
    // parsed into the launch options.
    char* argv[] = {arg0, arg1, options.data(), nullptr};
    EXPECT_EQ(ui::Application::applicationMain(3, argv, "JournalDelegate"), 0);
    auto delegate = std::dynamic_pointer_cast<JournalDelegate>(app->delegate());
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate->launchOptions["UIApplicationLaunchOptionsRemoteNotificationKey"]["custom"].stringValue(), "x");
    auto entries = takeJournal();
    // Index 2 because the first two entries are the main screen's move-to-parent callbacks, as in
    // the launch test.
    EXPECT_EQ(entries.at(2), "didFinishLaunching");
    EXPECT_EQ(entries.back(), "willTerminate");
    // With argc 1 only the program name is read, and the unknown delegate name alone makes it
    // return 1.
    EXPECT_EQ(ui::Application::applicationMain(1, argv, "NoSuchDelegate"), 1);
}

TEST_F(ApplicationTest, SignalsSendTheRunningApplicationToTheBackgroundAndBack) {
    app->launch(std::make_shared<JournalDelegate>(), {});
    app->installSignalHandlers();
    // Clears the launch entries so that only the signal callbacks are compared.
    takeJournal();
    auto& loop = fnd::RunLoop::main();

    ::raise(SIGUSR1);
    // The state is checked only while the main run loop runs, so the change is expected to arrive
    // through the loop; 5 bounds the wait.
    EXPECT_TRUE(loop.runUntil([&] { return app->applicationState() == ui::ApplicationState::Background; }, 5));
    EXPECT_EQ(takeJournal(), (Journal{"willResignActive", "didEnterBackground"}));

    ::raise(SIGUSR2);
    EXPECT_TRUE(loop.runUntil([&] { return app->applicationState() == ui::ApplicationState::Active; }, 5));
    EXPECT_EQ(takeJournal(), (Journal{"willEnterForeground", "didBecomeActive"}));
}

TEST_F(ApplicationTest, OpenURLFormsFallThroughToTheOneTheDelegateAnswers) {
    app->launch(std::make_shared<JournalDelegate>(), {});
    takeJournal();
    // JournalDelegate leaves the sourced callback alone, so the call falls through to
    // handleOpenURL, and its true is returned.
    EXPECT_TRUE(app->openURLFromApplication("wx123://pay?ret=0", "com.tencent.xin"));
    EXPECT_EQ(takeJournal(), Journal{"handleOpenURL wx123://pay?ret=0"});
    // Launching again replaces the delegate on the same application.
    app->launch(std::make_shared<SourceDelegate>(), {});
    takeJournal();
    EXPECT_FALSE(app->openURLFromApplication("qq://back", "com.tencent.mqq"));
    app->receiveRemoteNotification(fnd::Value(fnd::Dictionary{{"custom", "{}"}}));
    EXPECT_EQ(takeJournal(), (Journal{"openURL qq://back from com.tencent.mqq", "remote {}"}));
}

TEST_F(ApplicationTest, ProcessWideSettingsAreKept) {
    app->setStatusBarHidden(false);
    app->setStatusBarStyle(ui::StatusBarStyle::LightContent);
    // LightContent is expected to have the underlying value 1.
    EXPECT_EQ(static_cast<int>(app->statusBarStyle), 1);
    app->networkActivityIndicatorEnabled = true;
    // Decrementing at zero leaves the count at zero.
    app->decrementNetworkActivityCount();
    EXPECT_EQ(app->networkActivityCount(), 0) << "the counter never goes below nothing";
    app->incrementNetworkActivityCount();
    app->incrementNetworkActivityCount();
    app->decrementNetworkActivityCount();
    // Two increments and one decrement leave a count of 1, and with the indicator enabled any
    // count above zero shows it.
    EXPECT_TRUE(app->isNetworkActivityIndicatorVisible());
    app->decrementNetworkActivityCount();
    EXPECT_FALSE(app->isNetworkActivityIndicatorVisible());
    EXPECT_TRUE(app->openURL("https://example.com/app"));
    // openURL records each URL it is asked to open, and the test reads that record back.
    EXPECT_EQ(app->openedURLs(), std::vector<std::string>{"https://example.com/app"});
}

}  // namespace
}  // namespace qd::test
