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
#include "platform/ui/StatusHUD.h"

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
    if (orderOnItsWay(request->mock->id_)) {
        // Another tap on a sign-up while its order is out: the first one's order stands alone.
        fnd::log("the order of mock %@ is on its way; not placed twice", request->mock->id_);
        return;
    }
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
    orderSetsOut(mockId);
    auto returned = fnd::bindToOwner<const std::optional<std::string>&, bool>(
        this, [this, mockId](const std::optional<std::string>& orderSn, bool) { paymentReturned(mockId, orderSn); });
    auto answered = fnd::bindToOwner<bool>(this, [this, mockId](bool paying) {
        hideSigningUp();
        // Refused or unanswered, the order went to no payment (the proxy said why): the next try may order.
        if (!paying) orderSettled(mockId);
    });
    if (request.payType == QXMocksOrderRequest::Alipay)
        proxy->handleAlixPayOrder(returned, request.parameters(), answered);
    else proxy->handleWeChatPayOrder(returned, request.parameters(), answered);
}

void QXMocksPayMediator::paymentReturned(long long mockId, const std::optional<std::string>& orderSn) {
    // The payment application's word is not the outcome: the server's order is.
    if (!orderSn) {
        orderSettled(mockId);
        return;
    }
    mOrderMap[mockId] = *orderSn;
    checkResuleFromServerWithOrder(mockId, *orderSn, false);
}

void QXMocksPayMediator::handleFreePay(const QXMocksOrderRequest& request) {
    auto proxy = payProxy();
    if (!proxy) return;
    const long long mockId = request.mock->id_;
    orderSetsOut(mockId);
    if (auto kept = mOrderMap.find(mockId); kept != mOrderMap.end()) {
        checkResuleFromServerWithOrder(mockId, kept->second, true);
        return;
    }
    proxy->handleFreePayOrder(fnd::bindToOwner<const fnd::Value&>(this,
                                                                  [this, mockId](const fnd::Value& reply) {
                                                                      orderSettled(mockId);
                                                                      freeOrderAnswered(mockId, reply);
                                                                  }),
                              request.parameters(), fnd::bindToOwner(this, [this, mockId, contact = request.contact] {
                                  orderSettled(mockId);
                                  freeOrderUnanswered(mockId, contact);
                              }));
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

void QXMocksPayMediator::freeOrderUnanswered(long long mockId, const std::string& contact) {
    // Said as a refused order is: nothing came back, so the sign-up failed for
    // all the candidate can tell, and the way back leads to another try.
    announce(mockId, {.success = false, .message = kFreeOrderUnanswered, .contact = fnd::Value(contact)});
}

void QXMocksPayMediator::checkResuleFromServerWithOrder(long long mockId, const std::string& orderSn,
                                                        bool showFailure) {
    auto proxy = payProxy();
    if (!proxy) {
        orderSettled(mockId);
        return;
    }
    proxy->queryOrderWithOrder(orderSn,
                               fnd::bindToOwner<const fnd::Value&>(this,
                                                                   [this, mockId](const fnd::Value& reply) {
                                                                       orderSettled(mockId);
                                                                       handleQueryOrderResult(mockId, reply);
                                                                   }),
                               fnd::bindToOwner(this, [this, mockId, showFailure] {
                                   orderSettled(mockId);
                                   if (showFailure) NavigationAccess::toastInTheMiddle("获取订单返回结果失败");
                               }));
}

void QXMocksPayMediator::handleQueryOrderResult(long long mockId, const fnd::Value& reply) {
    announce(mockId, QXMocksOrderOutcome::ofReply(reply));
}

void QXMocksPayMediator::announce(long long mockId, const QXMocksOrderOutcome& outcome) {
    // The listeners (the way back, the sign-up form's panel) act before the alert shows.
    WQClient::getInstance()->sendNotification(
        outcome.success ? kPayOrderSuccessNotification : kPayOrderFailureNotification, outcome.contact,
        std::to_string(mockId));
    if (!outcome.success) ui::AlertView::make("系统提示", outcome.message, nullptr, "确定")->show();
}

void QXMocksPayMediator::orderSetsOut(long long mockId) {
    ordersOnTheirWay_.insert(mockId);
    // Shown while the candidate waits for the order; the screen under it stays usable.
    ui::StatusHUD::showWithStatus(kSigningUp);
}

void QXMocksPayMediator::orderSettled(long long mockId) {
    ordersOnTheirWay_.erase(mockId);
    hideSigningUp();
}

void QXMocksPayMediator::hideSigningUp() {
    if (ui::StatusHUD::currentStatus() == kSigningUp) ui::StatusHUD::dismiss();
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
