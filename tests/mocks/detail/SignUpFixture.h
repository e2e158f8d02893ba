// Base of the sign-up suites: the mock module over the sample server with
// the payment proxies on the facade and the payment stand-ins coming back
// by URL as the payment applications do (their paid payments first told to
// the server through its payment notice). Helpers open a mock's details as
// the list does, fill the form and read what is on show.
#pragma once

#include <memory>
#include <string>

#include "core/QXAlixPayProxy.h"
#include "core/QXSystemPayProxy.h"
#include "core/QXWeChatProxy.h"
#include "mocks/QXMocksDetailsMediator.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/QXMocksPayMediator.h"
#include "mocks/QXOnlineMockDetailsViewController.h"
#include "mocks/detail/QXOnlineSiguUpViewController.h"
#include "platform/services/AlipayService.h"
#include "platform/services/WeChatService.h"
#include "platform/ui/AlertView.h"
#include "platform/foundation/Json.h"
#include "tests/mocks/MockServerTest.h"
#include "tests/support/SampleServer.h"

namespace qd::test {

class SignUpFixture : public MockServerTest {
protected:
    // Mocks of the sample server (bank/online-mocks.js) the demo account has not signed up for.
    static constexpr long long kPaidMock = 2027010;  // ￥14.90, a week away
    static constexpr long long kFreeMock = 2027009;  // free, six days away

    void SetUp() override {
        MockServerTest::SetUp();
        if (HasFatalFailure()) return;
        alipay().reset();
        weChat().reset();
        auto facade = WQClient::getInstance();
        alipayProxy = mvc::Proxy::withProxyName<QXAlixPayProxy>("QXAlixPayProxy");
        weChatProxy = mvc::Proxy::withProxyName<QXWeChatProxy>("QXWeChatProxy");
        facade->registerProxy(mvc::Proxy::withProxyName<QXSystemPayProxy>("QXSystemPayProxy"));
        facade->registerProxy(alipayProxy);
        facade->registerProxy(weChatProxy);
        auto route = [this](const std::string& url, const std::string&) {
            if (!alipayProxy->handleResultUrl(url)) weChatProxy->HandleOpenURLl(url);
        };
        alipay().setReturnRoute(route);
        weChat().setReturnRoute(route);
        auto notice = [](const fnd::Dictionary& notice, std::function<void()> done) {
            client()->POST(
                "pay/notify", fnd::Value(notice), [done](const net::DataTaskPtr&, const fnd::Value&) { done(); },
                [done](const net::DataTaskPtr&, const net::ErrorPtr&) { done(); });
        };
        alipay().setPaymentNotice(notice);
        weChat().setPaymentNotice(notice);
    }
    void TearDown() override {
        alipay().reset();
        weChat().reset();
        MockServerTest::TearDown();
    }

    static services::AlipayService& alipay() { return services::AlipayService::shared(); }
    static services::WeChatService& weChat() { return services::WeChatService::shared(); }
    static std::shared_ptr<QXMocksPayMediator> payMediator() {
        return WQClient::getInstance()->retrieveMediatorAs<QXMocksPayMediator>("QXMocksPayMediator");
    }
    static std::shared_ptr<QXMocksDetailsMediator> detailsMediator() {
        return WQClient::getInstance()->retrieveMediatorAs<QXMocksDetailsMediator>("QXMocksDetailsMediator");
    }

    void logInWithoutPhone() {
        auto proxy = WQClient::getInstance()->retrieveProxyAs<QXUserLoginProxy>("QXUserLoginProxy");
        ASSERT_TRUE(proxy);
        bool done = false;
        proxy->loginWithAccount("newcomer", "123456", [&](const std::shared_ptr<QXHttpObject>&) { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
    }

    // The server's record of a mock, as the list brings it.
    std::shared_ptr<QXOnlineMockModel> mockOf(long long id) {
        auto reply = post("onlineExam/list", fnd::Dictionary{{"page", 1}, {"size", 30}});
        for (const auto& row : reply->reply["data"]["subjects"].array())
            if (row["id"].integerValue() == id) return QXOnlineMockModel::initWithDict(row);
        ADD_FAILURE() << "no mock " << id;
        return std::make_shared<QXOnlineMockModel>();
    }

    std::shared_ptr<QXOnlineMockDetailsViewController> openDetails(const std::shared_ptr<QXOnlineMockModel>& mock) {
        WQClient::getInstance()->sendNotification(kPushToOnlineMockDetailVcNotification, fnd::Value(mock));
        driver.settle();
        return std::dynamic_pointer_cast<QXOnlineMockDetailsViewController>(top());
    }
    std::shared_ptr<QXOnlineSiguUpViewController> form() const {
        return std::dynamic_pointer_cast<QXOnlineSiguUpViewController>(top());
    }
    // Types the phone into the form and confirms.
    void confirmWithPhone(const std::string& phone) {
        auto screen = form();
        ASSERT_TRUE(screen);
        screen->_mpPhoneNumberTF->setText(phone);
        ASSERT_TRUE(driver.tap(screen->_mpConfirmBtn));
        driver.settle();
    }
    // The result panel of the form once the payment has answered.
    std::shared_ptr<QXSignUpPayResultView> panelOnceAnswered(
        const std::shared_ptr<QXOnlineSiguUpViewController>& screen) {
        if (!runUntil([&] { return screen->_mpResultView && !screen->_mpResultView->isHidden(); })) return nullptr;
        return screen->_mpResultView;
    }
    // Waits for an alert and answers the topmost with its first button; its (title, message).
    std::pair<std::string, std::string> takeAlert() {
        if (!runUntil([&] { return !driver.viewsOfClass<ui::AlertView>().empty(); })) return {};
        auto alert = driver.viewsOfClass<ui::AlertView>().back();
        std::pair<std::string, std::string> shown{alert->title, alert->message};
        driver.tapAlertButton(0);
        driver.settle();
        return shown;
    }
    bool alertShown() const { return !driver.viewsOfClass<ui::AlertView>().empty(); }

    std::shared_ptr<QXAlixPayProxy> alipayProxy;
    std::shared_ptr<QXWeChatProxy> weChatProxy;
};

}  // namespace qd::test
