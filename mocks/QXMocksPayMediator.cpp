#include "mocks/QXMocksPayMediator.h"

#include "core/NavigationAccess.h"
#include "core/QXSystemPayProxy.h"
#include "core/TextFields.h"
#include "core/WQClient.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/payment/QXMocksOrderOutcome.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/AlertView.h"

QD_REGISTER_CLASS(QXMocksPayMediator);

namespace {

constexpr const char* kAlreadyBoughtToast = "您已经购买过该商品";

std::shared_ptr<QXSystemPayProxy> payProxy() {
    return WQClient::getInstance()->retrieveProxyAs<QXSystemPayProxy>("QXSystemPayProxy");
}

bool isAlreadyBought(const fnd::Value& reply) {
    const std::string bought = QXSystemPayProxy::kAlreadyBought;
    return textfields::textOrEmpty(reply.safeObjectForKey("data").safeObjectForKey("respDesc")) == bought ||
           textfields::textOrEmpty(reply.safeObjectForKey("respDesc")) == bought;
}

}  // namespace

const mvc::NotificationTable<QXMocksPayMediator>& QXMocksPayMediator::notifications() {
    using Self = QXMocksPayMediator;
    using Note = mvc::Notification;
    static const mvc::NotificationTable<Self> table{
        {kGotoMocksPayNotification, [](Self& self, const Note& note) { self.checkPay(note.body()); }},
        {kQueryMocksOrderNotification, [](Self& self, const Note& note) { self.queryKeptOrder(note.body()); }},
        {kPayOrderFailureNotification, [](Self& self, const Note&) { self.updateSignVcResult(false); }},
        {kPayOrderSuccessNotification, [](Self& self, const Note&) { self.updateSignVcResult(true); }},
    };
    return table;
}

std::vector<std::string> QXMocksPayMediator::listNotificationInterests() { return notifications().names(); }

void QXMocksPayMediator::handleNotification(const mvc::Notification& notification) {
    notifications().dispatch(*this, notification);
}

void QXMocksPayMediator::checkPay(const fnd::Value& body) {
    auto request = QXMocksOrderRequest::fromBody(body);
    if (!request) return;
    switch (request->payType) {
    case QXMocksOrderRequest::Alipay:
    case QXMocksOrderRequest::WeChat: handlePaid(*request); break;
    case QXMocksOrderRequest::Free: handleFreePay(*request); break;
    default: break;  // UnionPay and anything else: no request.
    }
}

void QXMocksPayMediator::handlePaid(const QXMocksOrderRequest& request) {
    auto proxy = payProxy();
    if (!proxy) return;
    const long long mockId = request.mock->id_;
    auto returned = fnd::bindToOwner<const std::optional<std::string>&, bool>(
        this, [this, mockId](const std::optional<std::string>& orderSn, bool) { paymentReturned(mockId, orderSn); });
    if (request.payType == QXMocksOrderRequest::Alipay) proxy->handleAlixPayOrder(returned, request.parameters());
    else proxy->handleWeChatPayOrder(returned, request.parameters());
}

void QXMocksPayMediator::paymentReturned(long long mockId, const std::optional<std::string>& orderSn) {
    // The payment application's word is not the outcome: the server's order is.
    if (!orderSn) return;
    mOrderMap[mockId] = *orderSn;
    checkResuleFromServerWithOrder(mockId, *orderSn, false);
}

void QXMocksPayMediator::handleFreePay(const QXMocksOrderRequest& request) {
    const long long mockId = request.mock->id_;
    if (freeOrdersOnTheirWay_.contains(mockId)) {
        fnd::log("the free order of mock %@ is on its way; not placed twice", mockId);
        return;
    }
    if (auto kept = mOrderMap.find(mockId); kept != mOrderMap.end()) {
        checkResuleFromServerWithOrder(mockId, kept->second, false);
        return;
    }
    auto proxy = payProxy();
    if (!proxy) return;
    freeOrdersOnTheirWay_.insert(mockId);
    proxy->handleFreePayOrder(fnd::bindToOwner<const fnd::Value&>(this,
                                                                  [this, mockId](const fnd::Value& reply) {
                                                                      freeOrdersOnTheirWay_.erase(mockId);
                                                                      freeOrderAnswered(mockId, reply);
                                                                  }),
                              request.parameters(),
                              // A free order that got no reply may be asked for again.
                              fnd::bindToOwner(this, [this, mockId] { freeOrdersOnTheirWay_.erase(mockId); }));
}

void QXMocksPayMediator::freeOrderAnswered(long long mockId, const fnd::Value& reply) {
    if (isAlreadyBought(reply)) {
        NavigationAccess::toastInTheMiddle(kAlreadyBoughtToast);
        return;
    }
    const fnd::Value orderSn = reply.safeObjectForKey("data").safeObjectForKey("order").safeObjectForKey("orderSn");
    if (!orderSn.isNil()) mOrderMap[mockId] = textfields::textOrEmpty(orderSn);
    // The free reply carries the order itself.
    handleQueryOrderResult(mockId, reply);
}

void QXMocksPayMediator::checkResuleFromServerWithOrder(long long mockId, const std::string& orderSn,
                                                        bool showFailure) {
    auto proxy = payProxy();
    if (!proxy) return;
    proxy->queryOrderWithOrder(
        orderSn,
        fnd::bindToOwner<const fnd::Value&>(
            this, [this, mockId](const fnd::Value& reply) { handleQueryOrderResult(mockId, reply); }),
        showFailure ? std::function<void()>([] { NavigationAccess::toastInTheMiddle("获取订单返回结果失败"); })
                    : std::function<void()>());
}

void QXMocksPayMediator::handleQueryOrderResult(long long mockId, const fnd::Value& reply) {
    const auto outcome = QXMocksOrderOutcome::ofReply(reply);
    // The listeners (the way back, the sign-up form's panel) act before the alert shows.
    WQClient::getInstance()->sendNotification(
        outcome.success ? kPayOrderSuccessNotification : kPayOrderFailureNotification, outcome.contact,
        std::to_string(mockId));
    if (!outcome.success) ui::AlertView::make("系统提示", outcome.message, nullptr, "确定")->show();
}

void QXMocksPayMediator::queryKeptOrder(const fnd::Value& mockId) {
    const long long id = mockId.integerValue();
    auto kept = mOrderMap.find(id);
    if (kept == mOrderMap.end()) return;
    checkResuleFromServerWithOrder(id, kept->second, true);
}

void QXMocksPayMediator::updateSignVcResult(bool success) {
    auto navigation = NavigationAccess::current();
    if (!navigation) return;
    if (!success) {
        navigation->popToAppointViewController(
            [](const std::shared_ptr<ui::ViewController>& screen) {
                return screen && screen->className() == "QXMocksMainTabViewController";
            },
            true);
        return;
    }
    auto top = navigation->curTopViewController();
    if (top && top->className() == "QXOnlineSiguUpViewController") {
        navigation->popToAppointViewController(
            [top](const std::shared_ptr<ui::ViewController>& screen) { return screen == top; }, true);
    }
}
