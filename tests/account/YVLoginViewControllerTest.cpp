// The login screen of "Main": its checks before a login, what it hands the
// mediator, the social panel switched by the platform status, the
// remembered account and password (offered again, forgotten when the fields
// are emptied), and its links.
#include <gtest/gtest.h>

#include "account/YVFindPassViewController.h"
#include "account/YVLoginManager.h"
#include "account/YVRegistViewController.h"
#include "core/QXSystemConfig.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/ui/Label.h"
#include "tests/account/LoginFlowTest.h"

namespace {

using qd::test::SampleReply;

// Records the bodies of the login notifications the screen sends.
class LoginRequestRecorder : public mvc::Mediator {
public:
    // Notification names in the order they arrived; names[i] belongs with bodies[i].
    std::vector<std::string> names;
    std::vector<fnd::Value> bodies;

    // Only these three login notifications reach the recorder, so other traffic on the client
    // leaves names and bodies unchanged.
    std::vector<std::string> listNotificationInterests() override {
        return {"kForNormalLoginNotification", "kForUserQQLoginNotification", "kForUserSinaLoginNotification"};
    }
    void handleNotification(const mvc::Notification& notification) override {
        names.push_back(notification.name());
        bodies.push_back(notification.body());
    }
};

// LoginFlowTest's SetUp runs first, then a fresh recorder is registered, so each test sees only
// the notifications its own taps cause.
class YVLoginViewControllerTest : public qd::test::LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        // Stops here after a fatal failure in the base setup, rather than registering a mediator
        // with a client that was never set up.
        if (HasFatalFailure()) return;
        recorder = mvc::Mediator::withMediatorName<LoginRequestRecorder>("LoginRequestRecorder");
        WQClient::getInstance()->registerMediator(recorder);
    }

    // The toast showing the message on the navigation controller's view, or nothing.
    ui::ViewPtr toastWithMessage(const std::string& message) const {
        // Finds the label by its text and returns the view that holds it, so the caller can check
        // where the toast sits. Returns nullptr when no such label is shown, which is how a faded
        // toast is detected.
        auto label = driver.viewWithText(message);
        return label ? label->superview() : nullptr;
    }

    // Reads the panel through the weak outlet loginBgView. A missing panel fails the expectation
    // and counts as hidden, so the caller's comparison fails as well instead of dereferencing
    // null.
    bool panelHidden(const YVLoginViewController& screen) const {
        auto panel = screen.loginBgView.lock();
        EXPECT_TRUE(panel);
        return !panel || panel->isHidden();
    }

    std::shared_ptr<LoginRequestRecorder> recorder;
};

// Each row fills both fields on the same screen and taps login. An empty account gives the account
// message whatever the password holds, so the account is checked before the password.
TEST_F(YVLoginViewControllerTest, AnEmptyAccountOrPasswordIsRefusedWithAToastAtTheTop) {
    struct Row {
        const char* account;
        const char* password;
        const char* toast;
    } rows[] = {
        {"", "123456", "请输入手机号码/邮箱"},
        {"", "", "请输入手机号码/邮箱"},
        {"13800138000", "", "请输入密码"},
    };
    auto screen = pushLoginScreen();
    ASSERT_TRUE(screen);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.toast);
        typeInto(screen->nameTF, row.account);
        typeInto(screen->passwordTF, row.password);
        ASSERT_TRUE(driver.tapIdentifier("loginButton"));
        auto toast = toastWithMessage(row.toast);
        ASSERT_TRUE(toast);
        // The toast must sit on the navigation controller's view, not on the login screen's own
        // view.
        EXPECT_TRUE(toast->isDescendantOfView(navigation()->view().get()));
        // The toast must be in the top third of the navigation view: with a height of 900 points
        // its origin must be below 300.
        EXPECT_LT(toast->frame().origin.y, navigation()->view()->bounds().size.height / 3);
        // A refused login sends no notification to the mediator and shows no loading box.
        EXPECT_TRUE(recorder->names.empty());
        EXPECT_FALSE(loadingBoxShown());
        // One second, then the fade.
        driver.step(1.5);
        // After 1.5 seconds on the driver clock the toast is gone.
        EXPECT_FALSE(toastWithMessage(row.toast));
    }
    // Across all three rows no request reached the login endpoint, and the login screen is still
    // on top.
    EXPECT_EQ(requestCount("up5/user/login"), 0u);
    EXPECT_EQ(top(), screen);
}

// Blanks are not trimmed. The notification body and the request data both hold the exact typed
// strings, including an account made only of spaces.
TEST_F(YVLoginViewControllerTest, AnAccountOfBlanksGoesToTheServerUnchanged) {
    auto screen = pushLoginScreen();
    ASSERT_TRUE(screen);
    typeInto(screen->nameTF, "   ");
    typeInto(screen->passwordTF, " 123456 ");
    ASSERT_TRUE(driver.tapIdentifier("loginButton"));
    ASSERT_EQ(recorder->bodies.size(), 1u);
    EXPECT_EQ(recorder->names[0], "kForNormalLoginNotification");
    EXPECT_EQ(recorder->bodies[0], fnd::Value(fnd::Dictionary{{"uName", "   "}, {"password", " 123456 "}}));
    // The alert marks the server's answer as handled, so the test waits for it before reading the
    // last login request.
    ASSERT_TRUE(runUntil([&] { return driver.hasAlert(); }));
    EXPECT_EQ(lastRequest("up5/user/login")["data"],
              fnd::Value(fnd::Dictionary{{"uName", "   "}, {"password", " 123456 "}}));
}

// Each row pairs a stored ISEnableQQWX value with the panel state it should give. Nil, "", "0" and
// the number 0 show the panel; "1", 1 and "2" hide it. String and number forms of a value behave
// alike.
TEST_F(YVLoginViewControllerTest, TheSocialPanelShowsOnlyWhileThePlatformStatusIsZeroOrAbsent) {
    struct Row {
        fnd::Value status;
        bool hidden;
    } rows[] = {
        {fnd::Value(), false},   {fnd::Value(""), false}, {fnd::Value("0"), false}, {fnd::Value(0), false},
        {fnd::Value("1"), true}, {fnd::Value(1), true},   {fnd::Value("2"), true},
    };
    for (const auto& row : rows) {
        // Traces the status as JSON, or "nil" when it cannot be written.
        SCOPED_TRACE(fnd::json::write(row.status).value_or("nil"));
        defaults().setObject(row.status, "ISEnableQQWX");
        // A new screen is pushed for each row, so the stored value is read when the screen loads.
        auto screen = pushLoginScreen();
        ASSERT_TRUE(screen);
        EXPECT_EQ(panelHidden(*screen), row.hidden);
        // The status changes while the screen shows: the notification switches the panel.
        defaults().setObject(row.hidden ? fnd::Value("0") : fnd::Value("1"), "ISEnableQQWX");
        // The stored value was flipped to the opposite state just before this post. The panel must
        // follow the kReloadQQWXLogin notification without the screen being reloaded.
        fnd::NotificationCenter::defaultCenter().post("kReloadQQWXLogin");
        EXPECT_EQ(panelHidden(*screen), !row.hidden);
        // Resets the stack to the first screen and steps the clock, so the next row starts with no
        // login screen.
        navigation()->setViewControllers({firstScreen()}, false);
        driver.step(1);
    }
}

TEST_F(YVLoginViewControllerTest, ThePlatformStatusFromTheServerSwitchesTheShownPanel) {
    auto screen = pushLoginScreen();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(panelHidden(*screen));
    // Counts status requests, triggers checkPlatformStatus, then waits for a new request and for
    // the activity indicator to reach zero. The main queue is drained twice so that work the
    // reply's handler queues in turn also runs before the panel is checked.
    auto check = [&] {
        std::size_t before = requestCount("version/checkPlatformStatus");
        QXSystemConfig::sharedQXSystemConfig()->checkPlatformStatus();
        ASSERT_TRUE(waitFor([&] { return requestCount("version/checkPlatformStatus") > before; }));
        ASSERT_TRUE(runUntil([] { return net::NetworkActivityIndicator::shared().activityCount() == 0; }));
        drainMainQueue();
        drainMainQueue();
    };
    // The server switches the social logins off with "1" and on again with "0" (its default).
    server().setNextReply("version/checkPlatformStatus",
                          SampleReply::withBody(fnd::Value(fnd::Dictionary{{"status", "1"}})));
    // setNextReply covers a single reply, so the second check() gets the server's default answer
    // and the panel shows again.
    check();
    EXPECT_TRUE(panelHidden(*screen));
    check();
    EXPECT_FALSE(panelHidden(*screen));
}

// Each row stores a name under "name" (or nil) and a password through YVLoginManager. It then
// builds the screen, types into its fields before the screen appears, and pushes it. What the
// fields show afterwards tells what was restored.
TEST_F(YVLoginViewControllerTest, TheLastPasswordLoginIsOfferedAgain) {
    struct Row {
        const char* name;  // nullptr: nothing stored
        const char* password;
        const char* shownName;
        const char* shownPassword;
    } rows[] = {
        {"13800138000", "123456", "13800138000", "123456"},
        {"13800138000", nullptr, "13800138000", ""},
        {nullptr, "123456", "", "123456"},
        {nullptr, nullptr, "typed", "typed too"},  // nothing remembered: the fields stay as they are
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shownName);
        // nullptr becomes a nil value, which means no stored name.
        defaults().setObject(row.name ? fnd::Value(row.name) : fnd::Value(), "name");
        YVLoginManager::setRememberedPassword(row.password ? std::optional<std::string>(row.password) : std::nullopt);
        auto screen = std::dynamic_pointer_cast<YVLoginViewController>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "YVLoginViewController"));
        ASSERT_TRUE(screen);
        // Loading the view first makes the outlets live, so the fields can be filled before the
        // push.
        screen->loadViewIfNeeded();
        screen->nameTF.lock()->setText("typed");
        screen->passwordTF.lock()->setText("typed too");
        navigation()->pushViewController(screen, true);
        driver.step(1);
        // When only one part is stored, both fields are still overwritten and the missing part
        // shows as empty. When nothing is stored, the typed text stays.
        EXPECT_EQ(screen->nameTF.lock()->text(), row.shownName);
        EXPECT_EQ(screen->passwordTF.lock()->text(), row.shownPassword);
        navigation()->setViewControllers({firstScreen()}, false);
        driver.step(1);
    }
    // The password was never written to the user defaults.
    EXPECT_TRUE(defaults().objectForKey("PassWord").isNil());
}

// Each row resets the stored name and password, fills the fields and leaves through the
// registration link. What remains afterwards shows which parts were forgotten.
TEST_F(YVLoginViewControllerTest, LeavingWithEmptiedFieldsForgetsTheRememberedLogin) {
    struct Row {
        const char* account;
        const char* password;
        bool nameKept;
        bool passwordKept;
    } rows[] = {
        {"", "123456", false, false},  // an empty account forgets both, whatever the password field holds
        {"13800138000", "", true, false},
        {"13800138000", "123456", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.account) + "/" + row.password);
        defaults().setObject("13800138000", "name");
        YVLoginManager::setRememberedPassword("123456");
        auto screen = pushLoginScreen();
        ASSERT_TRUE(screen);
        typeInto(screen->nameTF, row.account);
        typeInto(screen->passwordTF, row.password);
        // Leaving through the registration link.
        ASSERT_TRUE(driver.tapIdentifier("zhuceLabel"));
        driver.step(1);
        // The checks run once the registration screen is on top, so the forgetting happens as the
        // login screen is left.
        ASSERT_TRUE(fnd::isKindOf<YVRegistViewController>(top()));
        EXPECT_EQ(!defaults().objectForKey("name").isNil(), row.nameKept);
        EXPECT_EQ(YVLoginManager::rememberedPassword().has_value(), row.passwordKept);
        navigation()->setViewControllers({firstScreen()}, false);
        driver.step(1);
    }
}

// Besides where the links lead, the test checks the screen's setup: title, hidden back button,
// disabled interactive pop and no extended layout edges. Together these leave no back button or
// back gesture.
TEST_F(YVLoginViewControllerTest, TheScreenIsLeftOnlyByLoggingInOrThroughItsLinks) {
    auto screen = pushLoginScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title, "QuorexDurel");
    EXPECT_TRUE(screen->navigationItem()->hidesBackButton);
    EXPECT_TRUE(screen->fd_interactivePopDisabled);
    EXPECT_EQ(screen->edgesForExtendedLayout, ui::RectEdge::None);
    // The theme colour in 0 to 255 channels. Both link labels and both link buttons' normal titles
    // use it.
    const ui::Color theme = ui::Color::rgb255(35, 172, 196);
    EXPECT_EQ(screen->zhuce.lock()->textColor(), theme);
    EXPECT_EQ(screen->WJ.lock()->textColor(), theme);
    EXPECT_EQ(screen->zhuceLabel.lock()->titleColorForState(ui::ControlState::Normal), theme);
    EXPECT_EQ(screen->wangji.lock()->titleColorForState(ui::ControlState::Normal), theme);
    EXPECT_EQ(screen->nameTF.lock()->clearButtonMode(), ui::TextFieldViewMode::WhileEditing);
    EXPECT_EQ(screen->passwordTF.lock()->clearButtonMode(), ui::TextFieldViewMode::WhileEditing);

    // The forgotten-password link pushes its screen. Popping it returns to the login screen before
    // the registration link is tried.
    ASSERT_TRUE(driver.tapIdentifier("wangji"));
    driver.step(1);
    EXPECT_TRUE(fnd::isKindOf<YVFindPassViewController>(top()));
    navigation()->popViewControllerAnimated(false);
    driver.step(1);
    ASSERT_TRUE(driver.tapIdentifier("zhuceLabel"));
    driver.step(1);
    EXPECT_TRUE(fnd::isKindOf<YVRegistViewController>(top()));
    // Three controllers: the first screen, the login screen and the registration screen.
    EXPECT_EQ(navigation()->viewControllers().size(), 3u);

    // Its page view runs while it shows (the registration screen's own runs on).
    const auto& analytics = services::AnalyticsService::shared();
    // Three begins against two ends leave only the registration page open, so each page view the
    // login screen began was ended.
    EXPECT_EQ(analytics.callsNamed("beginLogPageView").size(), 3u);
    EXPECT_EQ(analytics.callsNamed("endLogPageView").size(), 2u);
    EXPECT_EQ(analytics.openPages(), (std::map<std::string, int>{{"phonenumberRegist", 1}}));
}

TEST_F(YVLoginViewControllerTest, TheSocialButtonsAskForQQAndSinaWeiboLogins) {
    // "0" shows the social panel, so its buttons can be tapped.
    defaults().setObject("0", "ISEnableQQWX");
    auto screen = pushLoginScreen();
    ASSERT_TRUE(screen);
    // Both authorisations are cancelled: only the asking is looked at here.
    services::ShareService::shared().scriptAuthorization(services::kResponseCancel);
    // One scripted cancel is queued for each tap, in the order of the taps.
    services::ShareService::shared().scriptAuthorization(services::kResponseCancel);
    ASSERT_TRUE(driver.tapIdentifier("qqButton"));
    ASSERT_TRUE(driver.tapIdentifier("sinaButton"));
    // Each button sends its own notification, in tap order, even though the authorisation was
    // cancelled.
    EXPECT_EQ(recorder->names,
              (std::vector<std::string>{"kForUserQQLoginNotification", "kForUserSinaLoginNotification"}));
    // The first social login notification carries no body.
    EXPECT_TRUE(recorder->bodies[0].isNil());
}

}  // namespace
