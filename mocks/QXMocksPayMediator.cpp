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

// One order's way: its mock's pass, the payment's (a paid order) and the
// "报名中..." it waits under. Its callbacks hold it; it ends as the order's
// answer is handled, or when the last of them goes without a call.
struct QXMocksPayMediator::Road {
    OnTheirWay<long long>::PassPtr order;
    OneSendAtATime::PassPtr payment;
    std::shared_ptr<void> waiting;

    // The order has its answer (a paid one: the payment application opened).
    void answered() { waiting.reset(); }
    void end() {
        if (order) order->land();
        if (payment) payment->land();
        answered();
    }
};

void QXMocksPayMediator::checkPay(const fnd::Value& body) {
    auto request = QXMocksOrderRequest::fromBody(body);
    if (!request) return;
    switch (request->payType) {
    case QXMocksOrderRequest::Alipay:
    case QXMocksOrderRequest::WeChat:
        if (auto road = setOut(*request)) handlePaid(*request, std::move(road));
        break;
    case QXMocksOrderRequest::Free:
        if (auto road = setOut(*request)) handleFreePay(*request, std::move(road));
        break;
    default: break;  // UnionPay and anything else: no request.
    }
}

QXMocksPayMediator::RoadPtr QXMocksPayMediator::setOut(const QXMocksOrderRequest& request) {
    if (!payProxy()) return nullptr;
    const long long mockId = request.mock->id_;
    auto road = std::make_shared<Road>();
    road->order = orders_.take(mockId);
    const bool paid = request.payType != QXMocksOrderRequest::Free;
    if (road->order && paid) road->payment = payment_.take();
    if (!road->order || (paid && !road->payment)) {
        // The road's pass, if taken, lands as it goes here.
        fnd::log("an order is on its way; mock %@ not ordered now", mockId);
        const bool saidAlready = !road->order && ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Status &&
                                 ui::StatusHUD::currentStatus() == kSigningUp;
        // A second tap under "报名中..." is told by it; anything else is told why nothing goes.
        if (!saidAlready) ui::StatusHUD::showErrorWithStatus(kOrderOnItsWay);
        return nullptr;
    }
    road->waiting = signingUp();
    return road;
}

void QXMocksPayMediator::handlePaid(const QXMocksOrderRequest& request, RoadPtr road) {
    auto proxy = payProxy();
    const long long mockId = request.mock->id_;
    auto returned = fnd::bindToOwner<const std::optional<std::string>&, bool>(
        this, [this, road, mockId](const std::optional<std::string>& orderSn, bool) {
            paymentReturned(road, mockId, orderSn);
        });
    auto answered = [road](bool paying) {
        road->answered();
        // Refused or unanswered, the order went to no payment (the proxy said why): the next try may order.
        if (!paying) road->end();
    };
    if (request.payType == QXMocksOrderRequest::Alipay)
        proxy->handleAlixPayOrder(returned, request.parameters(), answered);
    else proxy->handleWeChatPayOrder(returned, request.parameters(), answered);
}

void QXMocksPayMediator::paymentReturned(const RoadPtr& road, long long mockId,
                                         const std::optional<std::string>& orderSn) {
    // The payment application's word is not the outcome: the server's order is.
    if (!orderSn) {
        road->end();
        return;
    }
    mOrderMap[mockId] = *orderSn;
    checkResuleFromServerWithOrder(mockId, *orderSn, false, road);
}

void QXMocksPayMediator::handleFreePay(const QXMocksOrderRequest& request, RoadPtr road) {
    auto proxy = payProxy();
    const long long mockId = request.mock->id_;
    if (auto kept = mOrderMap.find(mockId); kept != mOrderMap.end()) {
        checkResuleFromServerWithOrder(mockId, kept->second, true, std::move(road));
        return;
    }
    proxy->handleFreePayOrder(fnd::bindToOwner<const fnd::Value&>(this,
                                                                  [this, road, mockId](const fnd::Value& reply) {
                                                                      road->end();
                                                                      freeOrderAnswered(mockId, reply);
                                                                  }),
                              request.parameters(),
                              fnd::bindToOwner<QXSystemPayProxy::NoReply>(
                                  this, [this, road, mockId, contact = request.contact](QXSystemPayProxy::NoReply why) {
                                      road->end();
                                      // Asked under a session that has ended: the order may stand or not,
                                      // and it is nobody's on screen now; its wait ends, nothing more.
                                      if (why == QXSystemPayProxy::NoReply::SessionEnded) return;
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
    // The free reply carries the order itself: even refused, it is the sign-up's verdict.
    announce(mockId, QXMocksOrderOutcome::ofReply(reply));
}

void QXMocksPayMediator::freeOrderUnanswered(long long mockId, const std::string& contact) {
    // Said as a refused order is: nothing came back, so the sign-up failed for
    // all the candidate can tell, and the way back leads to another try.
    announce(mockId, {.success = false, .message = kFreeOrderUnanswered, .contact = fnd::Value(contact)});
}

void QXMocksPayMediator::checkResuleFromServerWithOrder(long long mockId, const std::string& orderSn, bool showFailure,
                                                        RoadPtr road) {
    auto proxy = payProxy();
    if (!proxy) return;
    // A query the mediator asked by itself (the kept order) ends no sign-up's road.
    auto ended = [road] {
        if (road) road->end();
    };
    proxy->queryOrderWithOrder(
        orderSn,
        fnd::bindToOwner<const fnd::Value&>(this,
                                            [this, ended, mockId](const fnd::Value& reply) {
                                                ended();
                                                announce(mockId, QXMocksOrderOutcome::ofCheck(reply));
                                            }),
        fnd::bindToOwner<QXSystemPayProxy::NoReply>(this,
                                                    [this, ended, mockId, showFailure](QXSystemPayProxy::NoReply) {
                                                        ended();
                                                        // The kept order asked for again keeps its toast; a payment's
                                                        // check that got no reply leaves its outcome open, and says so
                                                        // (nothing for an ended session's: the notices are muted then).
                                                        if (showFailure)
                                                            NavigationAccess::toastInTheMiddle("获取订单返回结果失败");
                                                        else announce(mockId, QXMocksOrderOutcome::ofUnansweredCheck());
                                                    }));
}

void QXMocksPayMediator::announce(long long mockId, const QXMocksOrderOutcome& outcome) {
    if (!outcome.known) {
        // Nothing was learnt of the order, which may well be paid: no outcome
        // goes to the list or the form (a failure would lead away as if it
        // were not), only where to look once the server can tell.
        ui::AlertView::make("系统提示", outcome.message, nullptr, "确定")->show();
        return;
    }
    // The listeners (the way back, the sign-up form's panel) act before the alert shows.
    WQClient::getInstance()->sendNotification(
        outcome.success ? kPayOrderSuccessNotification : kPayOrderFailureNotification, outcome.contact,
        std::to_string(mockId));
    if (!outcome.success) ui::AlertView::make("系统提示", outcome.message, nullptr, "确定")->show();
}

std::shared_ptr<void> QXMocksPayMediator::signingUp() {
    // Shown again for each order set out, over whatever passed through the box meanwhile.
    ui::StatusHUD::showWithStatus(kSigningUp);
    if (auto waiting = signingUp_.lock()) return waiting;
    struct SigningUp {
        ~SigningUp() {
            if (ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Status &&
                ui::StatusHUD::currentStatus() == kSigningUp)
                ui::StatusHUD::dismiss();
        }
    };
    auto waiting = std::make_shared<SigningUp>();
    signingUp_ = waiting;
    return waiting;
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
