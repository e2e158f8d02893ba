// Push messages as the application receives them: the push stand-in
// delivers a payload to the running application (launched with its real
// delegate against the sample server), which shows the message alert at
// once when active or the service's alert from the background, and "查看"
// leads by the message's type to the detail, the version address, the
// message's page or a new login. Also the mends: each message is offered
// once, each alert keeps its own message, a forced login happens once, a
// push that launched the application is shown, and the detail screen is
// never on the stack twice.
#include <gtest/gtest.h>

#include "account/YVMessageDetailViewController.h"
#include "account/YVWebShowViewController.h"
#include "core/ModuleManager.h"
#include "core/QXUMMessagePushProxy.h"
#include "core/QXUMProxy.h"
#include "core/YVAppDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/services/PushService.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/ServerAccessTest.h"

namespace {

// The message travels as a JSON string under "custom", with the alert text under aps; if writing
// fails, the string "{}" is used.
fnd::Value pushOf(const fnd::Value& custom, const std::string& alert = "您有一条新消息") {
    return fnd::Value(fnd::Dictionary{{"aps", fnd::Dictionary{{"alert", alert}}},
                                      {"custom", fnd::json::write(custom).value_or("{}")}});
}

// Extra keys are set after the defaults, so they can add fields such as versionHref or isRead, or
// replace a default.
fnd::Value message(long type, long id, const std::string& title, fnd::Dictionary extra = {}) {
    fnd::Dictionary dictionary{{"type", type}, {"id", id}, {"title", title}, {"content", "点击查看详情"}};
    for (const auto& [key, value] : extra) dictionary.set(key, value);
    return fnd::Value(std::move(dictionary));
}

class PushMessageTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        server().loadScenario("no-update");
        // The mediator named ErrorRoadRecorder is taken off the facade, and the push service is
        // reset so nothing received in an earlier case remains.
        WQClient::getInstance()->removeMediator("ErrorRoadRecorder");
        services::PushService::shared().reset();
        app = ui::Application::sharedApplication();
    }
    void TearDown() override {
        // The delegate is dropped before ModuleManager is reset, and the push service is reset
        // again for the next case.
        delegate.reset();
        ModuleManager::resetInstance();
        services::PushService::shared().reset();
        ServerAccessTest::TearDown();
    }

    // Launches the application with its delegate, over a plain screen.
    void launch(fnd::Value options = {}) {
        // A new delegate is made for each launch, and the navigation controller must exist before
        // the stack is set.
        delegate = std::make_shared<YVAppDelegate>();
        ASSERT_TRUE(app->launch(delegate, options));
        driver.step(1);
        ASSERT_TRUE(navigation());
        base = std::make_shared<ui::ViewController>();
        // Keeps the root screen and puts the plain base screen on top, so any push is measured
        // against base.
        navigation()->setViewControllers({navigation()->viewControllers().front(), base}, false);
        driver.step(1);
    }

    std::shared_ptr<ui::NavigationController> navigation() const {
        // Taken from the delegate's window; it is null when the root is not a navigation
        // controller, which launch asserts against.
        return std::dynamic_pointer_cast<ui::NavigationController>(delegate->window->rootViewController());
    }
    std::shared_ptr<ui::ViewController> top() const { return navigation()->topViewController(); }

    void deliver(const fnd::Value& payload) {
        // The service must accept the payload; one step then lets the alert appear.
        ASSERT_TRUE(services::PushService::shared().deliver(payload));
        driver.step(1);
    }
    // Exact matches only: a text that merely contains the string does not count.
    bool shows(const std::string& text) const {
        auto texts = driver.visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Counts the sysmsg/editRead requests, which carry the id of a message reported as read.
    std::size_t reads() { return server().requests("sysmsg/editRead").count(); }
    // Drains the main queue so work queued by a tap runs, then steps so its pushes are laid out.
    void settle() {
        drainMainQueue();
        driver.step(1);
    }

    ui::Application::App app;
    std::shared_ptr<YVAppDelegate> delegate;
    std::shared_ptr<ui::ViewController> base;
    ui::Driver driver;
};

// Types 1, 2 and 4 open the detail and report the read; type 5 pushes nothing; types 6 and 0 open
// the web page. Every row carries the same versionHref.
TEST_F(PushMessageTest, EachTypeLeadsWhereItShouldWhenOpenedFromTheAlert) {
    launch();
    struct Row {
        long type;
        const char* pushedClass;  // "" = nothing pushed
        bool reported;
    } rows[] = {
        {1, "YVMessageDetailViewController", true}, {2, "YVMessageDetailViewController", true},
        {4, "YVMessageDetailViewController", true}, {5, "", false},
        {6, "YVWebShowViewController", false},      {0, "YVWebShowViewController", false},
    };
    // Incremented before each use, so the rows use ids 101 to 106 and titles "消息101" to "消息106".
    long id = 100;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        // Each row starts from the root plus base, so a screen pushed by the row before is gone.
        navigation()->setViewControllers({navigation()->viewControllers().front(), base}, false);
        driver.step(1);
        std::size_t readsBefore = reads();
        const std::string title = "消息" + std::to_string(++id);
        deliver(pushOf(message(row.type, id, title, {{"versionHref", "https://www.example.cn/app/download"}})));
        ASSERT_TRUE(shows(title));
        ASSERT_TRUE(driver.tapAlertButton(std::string("查看")));
        settle();
        if (row.reported) {
            // A reported row waits for one more read request, which must carry this row's id.
            ASSERT_TRUE(waitFor([&] { return reads() == readsBefore + 1; }));
            EXPECT_EQ(lastRequest("sysmsg/editRead")["data"]["id"], fnd::Value(id));
        }
        if (*row.pushedClass == '\0') {
            EXPECT_EQ(top(), base);
            continue;
        }
        ASSERT_EQ(top()->className(), row.pushedClass);
        if (auto detail = std::dynamic_pointer_cast<YVMessageDetailViewController>(top())) {
            // The detail is marked as opened from a push for types 1 and 2, but not for type 4.
            EXPECT_EQ(detail->ispush, row.type != 4);
            EXPECT_EQ(detail->dic["id"], fnd::Value(id));
        } else if (auto page = std::dynamic_pointer_cast<YVWebShowViewController>(top())) {
            // The web page holds the id as a string, for example "106" for the last row.
            EXPECT_EQ(page->id1, std::to_string(id));
        }
    }
    settle();
    // Across the six rows, the download address is opened exactly once.
    EXPECT_EQ(app->openedURLs(), std::vector<std::string>{"https://www.example.cn/app/download"});
    // Three reads in all, one for each reported row (types 1, 2 and 4).
    EXPECT_EQ(reads(), 3u);
}

TEST_F(PushMessageTest, ClosingOpensNothingAndAReadMessageIsNotReportedAgain) {
    launch();
    deliver(pushOf(message(2, 7, "课程纠错已回复")));
    // "关闭" closes the alert without opening anything.
    ASSERT_TRUE(driver.tapAlertButton(std::string("关闭")));
    settle();
    EXPECT_EQ(top(), base);
    // A message already marked isRead still opens its detail; reads at 0 shows that neither this
    // one nor the closed one was reported.
    deliver(pushOf(message(2, 8, "试题纠错已处理", {{"isRead", true}})));
    ASSERT_TRUE(driver.tapAlertButton(std::string("查看")));
    settle();
    EXPECT_EQ(top()->className(), "YVMessageDetailViewController");
    EXPECT_EQ(reads(), 0u);
}

TEST_F(PushMessageTest, FromTheBackgroundTheServiceAlertsNowAndTheMessageOnReturnOnce) {
    launch();
    // In the background, the service shows its own alert with the aps text, while the message
    // alert waits for the return; the service keeps exactly one payload.
    app->enterBackground();
    deliver(pushOf(message(2, 7, "课程纠错已回复"), "QuorexDurel 新消息"));
    EXPECT_TRUE(shows("QuorexDurel"));
    EXPECT_FALSE(shows("课程纠错已回复"));
    EXPECT_EQ(services::PushService::shared().receivedPayloads().size(), 1u);
    ASSERT_TRUE(driver.tapAlertButton(std::string("确定")));
    app->enterForeground();
    driver.step(1);
    // The message alert comes up only after the return to the foreground.
    EXPECT_TRUE(shows("课程纠错已回复"));
    ASSERT_TRUE(driver.tapAlertButton(std::string("关闭")));
    // Shown once: the next activation offers it no more.
    app->enterBackground();
    app->enterForeground();
    driver.step(1);
    EXPECT_FALSE(driver.hasAlert());
}

TEST_F(PushMessageTest, AForcedLoginHappensOnceNotAtEveryActivation) {
    launch();
    // Type 3 shows a login alert in place of the message.
    deliver(pushOf(message(3, 20, "账号异常")));
    EXPECT_TRUE(shows("你还未登录"));
    EXPECT_FALSE(shows("账号异常"));
    ASSERT_TRUE(driver.tapAlertButton(std::string("重新登录")));
    settle();
    // "重新登录" opens the login screen, and the next activation raises no alert again.
    EXPECT_EQ(top()->className(), "YVLoginViewController");
    app->enterBackground();
    app->enterForeground();
    driver.step(1);
    EXPECT_FALSE(driver.hasAlert());
}

TEST_F(PushMessageTest, EachAlertKeepsItsOwnMessage) {
    launch();
    deliver(pushOf(message(2, 7, "第一条")));
    deliver(pushOf(message(6, 12, "第二条")));
    // The newest alert is on top; "查看" on the first one still opens the first message.
    ASSERT_TRUE(driver.tapAlertButton(std::string("关闭")));
    settle();
    ASSERT_TRUE(shows("第一条"));
    ASSERT_TRUE(driver.tapAlertButton(std::string("查看")));
    settle();
    auto detail = std::dynamic_pointer_cast<YVMessageDetailViewController>(top());
    ASSERT_TRUE(detail);
    // The first message's id, 7, reaches the detail screen, not the second one's, 12.
    EXPECT_EQ(detail->dic["id"], fnd::Value(7));
}

TEST_F(PushMessageTest, TheDetailScreenIsNeverOnTheStackTwice) {
    launch();
    deliver(pushOf(message(2, 7, "第一条")));
    ASSERT_TRUE(driver.tapAlertButton(std::string("查看")));
    settle();
    auto first = top();
    // A detail on top is replaced; one lower in the stack stays where it is.
    deliver(pushOf(message(1, 8, "第二条")));
    ASSERT_TRUE(driver.tapAlertButton(std::string("查看")));
    settle();
    auto second = top();
    // A detail screen on top is replaced by the new message's detail, not stacked over it.
    EXPECT_NE(second, first);
    // A plain screen is pushed over the second detail, so that detail now sits lower in the stack.
    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.step(1);
    deliver(pushOf(message(4, 9, "第三条")));
    ASSERT_TRUE(driver.tapAlertButton(std::string("查看")));
    settle();
    auto stack = navigation()->viewControllers();
    // The lower detail appears once and is not moved to the top; the third message's detail is a
    // new screen on top.
    EXPECT_EQ(std::count(stack.begin(), stack.end(), second), 1);
    EXPECT_NE(top(), second);
    EXPECT_EQ(top()->className(), "YVMessageDetailViewController");
}

TEST_F(PushMessageTest, APushThatLaunchedTheApplicationIsShown) {
    // The push arrives in the launch options under the remote notification key, before any deliver
    // call.
    launch(fnd::Value(
        fnd::Dictionary{{ui::kLaunchOptionsRemoteNotificationKey, pushOf(message(2, 7, "课程纠错已回复"))}}));
    EXPECT_TRUE(shows("课程纠错已回复"));
    ASSERT_TRUE(driver.tapAlertButton(std::string("查看")));
    settle();
    EXPECT_EQ(top()->className(), "YVMessageDetailViewController");
}

TEST_F(PushMessageTest, TheServiceIsSetUpWithItsAlertAndLoggingOff) {
    launch();
    const auto& service = services::PushService::shared();
    // After launch, the service is started and registered, its own alert and its logging are off,
    // and the application is registered for remote notifications.
    EXPECT_TRUE(service.started());
    EXPECT_TRUE(service.registered());
    EXPECT_FALSE(service.autoAlert());
    EXPECT_FALSE(service.logEnabled());
    EXPECT_TRUE(app->registeredForRemoteNotifications);
}

}  // namespace
