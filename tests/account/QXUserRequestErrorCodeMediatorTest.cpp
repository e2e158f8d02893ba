// The error road's receiving side against the sample server: the caller's
// success block gets every reply with a non-zero code, the codes 1, 958 and
// 994–996 raise their alerts, and an alert's button pushes the login scene of
// "Main" unless a login screen is on top already. The session stays.
#include <gtest/gtest.h>

#include "account/QXUserRequestErrorCodeMediator.h"
#include "account/YVLoginViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "shell/QXNavigationControllerProxy.h"
#include "tests/support/ServerAccessTest.h"

namespace {

using qd::test::SampleReply;

SampleReply withCode(const char* code, std::optional<std::string> respDesc = std::nullopt) {
    fnd::Dictionary body{{"respCode", code}};
    // A missing text leaves the server's default "respDesc" out too.
    body.set("respDesc", respDesc ? fnd::Value(*respDesc) : fnd::Value::null());
    return SampleReply::withBody(fnd::Value(body));
}

class QXUserRequestErrorCodeMediatorTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        // The real receiver takes the recorder's place.
        auto facade = WQClient::getInstance();
        facade->removeMediator("ErrorRoadRecorder");
        facade->registerMediator(
            mvc::Mediator::withMediatorName<QXUserRequestErrorCodeMediator>("QXUserRequestErrorCodeMediator"));
        facade->registerProxy(mvc::Proxy::withProxyName<QXNavigationControllerProxy>("QXNavigationControllerProxy"));
        // The window and its navigation stack come from "Main", as at a real launch.
        delegate = std::make_shared<ui::ApplicationDelegate>();
        ASSERT_TRUE(ui::Application::sharedApplication()->launch(delegate, {}));
        driver.step(1);
        ASSERT_TRUE(navigation());
    }

    std::shared_ptr<ui::NavigationController> navigation() const {
        return std::dynamic_pointer_cast<ui::NavigationController>(delegate->window->rootViewController());
    }
    std::size_t loginScreens() const {
        std::size_t count = 0;
        for (const auto& screen : navigation()->viewControllers())
            count += fnd::isKindOf<YVLoginViewController>(screen) ? 1 : 0;
        return count;
    }

    // A request whose reply carries the code; notes whether the alert was up
    // when the caller's block ran.
    qd::test::CallOutcomePtr request(const SampleReply& reply) {
        server().setNextReply("user/info", reply);
        auto outcome = std::make_shared<qd::test::CallOutcome>();
        auto succeed = succeedInto(outcome);
        client()->POST(
            "user/info", {},
            [this, outcome, succeed](const net::DataTaskPtr& task, const fnd::Value& reply) {
                alertUpForCaller = driver.hasAlert();
                succeed(task, reply);
            },
            failInto(outcome));
        EXPECT_TRUE(waitFor([&] { return outcome->done(); }));
        driver.settle();
        return outcome;
    }

    std::shared_ptr<ui::AlertView> topAlert() const {
        auto alerts = driver.viewsOfClass<ui::AlertView>();
        return alerts.empty() ? nullptr : alerts.front();
    }

    std::shared_ptr<ui::ApplicationDelegate> delegate;
    ui::Driver driver;
    bool alertUpForCaller = false;
};

TEST_F(QXUserRequestErrorCodeMediatorTest, TheCallerGetsTheReplyThenTheCodeChoosesTheAlert) {
    struct Row {
        const char* code;
        std::optional<std::string> respDesc;
        const char* message;  // nullptr: no alert
        const char* button;
    } rows[] = {
        {"994", "账号不存在", "账号不存在", "重新输入"},
        {"995", "密码错误", "密码错误", "重新输入"},
        {"996", "账号已停用", "账号已停用", "重新输入"},
        {"996", std::nullopt, "", "重新输入"},
        {"958", "x", "您的账号已经在其他设备登录，此设备已经被强制挤下线", "重新登录"},
        {"1", "x", "你还未登录", "重新登录"},
        {"5", "参数错误", nullptr, nullptr},
        {"404", "x", nullptr, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        auto outcome = request(withCode(row.code, row.respDesc));
        ASSERT_TRUE(outcome->succeeded);
        EXPECT_EQ(outcome->reply["respCode"].stringValue(), row.code);
        auto alert = topAlert();
        if (!row.message) {
            EXPECT_FALSE(alert);
            EXPECT_FALSE(alertUpForCaller);
            continue;
        }
        ASSERT_TRUE(alert);
        // The block runs after the handling, so the alert is already up.
        EXPECT_TRUE(alertUpForCaller);
        EXPECT_EQ(alert->title, "系统提示");
        EXPECT_EQ(alert->message, row.message);
        ASSERT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), row.button);
        alert->dismissWithClickedButtonIndex(0, false);
        driver.settle();
    }
    EXPECT_EQ(loginScreens(), 0u);
}

TEST_F(QXUserRequestErrorCodeMediatorTest, TheButtonPushesOneLoginScreenUnlessOneIsOnTop) {
    request(withCode("1"));
    request(withCode("1"));
    ASSERT_EQ(driver.viewsOfClass<ui::AlertView>().size(), 2u);
    ASSERT_TRUE(driver.tapAlertButton("重新登录"));
    driver.step(1);
    EXPECT_TRUE(fnd::isKindOf<YVLoginViewController>(navigation()->topViewController()));
    ASSERT_TRUE(driver.tapAlertButton("重新登录"));
    driver.step(1);
    EXPECT_EQ(loginScreens(), 1u);
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);

    // A refused login on the login screen only closes its alert.
    request(withCode("995", "密码错误"));
    ASSERT_TRUE(driver.tapAlertButton("重新输入"));
    driver.step(1);
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);
    EXPECT_FALSE(driver.hasAlert());
}

TEST_F(QXUserRequestErrorCodeMediatorTest, ARefusedLoginElsewhereAlsoLeadsToTheLoginScreen) {
    request(withCode("994", "账号不存在"));
    ASSERT_TRUE(driver.tapAlertButton("重新输入"));
    driver.step(1);
    EXPECT_TRUE(fnd::isKindOf<YVLoginViewController>(navigation()->topViewController()));
}

TEST_F(QXUserRequestErrorCodeMediatorTest, LoggedInElsewhereKeepsTheStoredSession) {
    auto& defaults = fnd::UserDefaults::standard();
    defaults.setObject("tok-1", "UserLoginTokenKey");
    defaults.setObject("10001", "UserID");
    request(withCode("958"));
    ASSERT_TRUE(driver.tapAlertButton("重新登录"));
    driver.step(1);
    EXPECT_EQ(defaults.objectForKey("UserLoginTokenKey"), fnd::Value("tok-1"));
    EXPECT_EQ(defaults.objectForKey("UserID"), fnd::Value("10001"));
    // So the next request still carries the rejected token.
    request(withCode("000"));
    EXPECT_EQ(lastRequest("user/info")["headers"]["usertoken"].stringValue(), "tok-1");
}

TEST_F(QXUserRequestErrorCodeMediatorTest, ThePushRoadsModelAsksForALoginWithoutABlock) {
    auto model = std::make_shared<QXUserErrorCodeHandleModel>();
    model->errorNumber = 1;
    WQClient::getInstance()->sendNotification("kForRequestErrorCodeHandleNotification", fnd::Value(model));
    driver.settle();
    auto alert = topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "你还未登录");
    ASSERT_TRUE(driver.tapAlertButton("重新登录"));
    driver.step(1);
    EXPECT_EQ(loginScreens(), 1u);

    // Another notification name, or a body that is no model, does nothing.
    WQClient::getInstance()->sendNotification("kForRequestErrorCodeHandleNotification", fnd::Value("1"));
    driver.settle();
    EXPECT_FALSE(driver.hasAlert());
}

}  // namespace
