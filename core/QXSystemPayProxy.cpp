/*
 * Sends order requests through ServerRequest and turns the answers into calls of the caller's
 * callbacks. WeChat and Alipay orders follow one path: post "pay/data", check the reply, fetch the
 * payment proxy from the facade with payingThrough, and hand it the order with a callback that
 * reportTo has tied to the order number. Free orders and order queries go through postWithReply,
 * which passes on any reply and classifies a missing one. confirmOrderPaid builds on the query and
 * reduces its reply to paid, not paid or unknown.
 */
#include "core/QXSystemPayProxy.h"

#include "core/JWHTTPSessionManager.h"
#include "core/NavigationAccess.h"
#include "core/QXAlixPayProxy.h"
#include "core/QXWeChatProxy.h"
#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "core/WQClient.h"

QD_REGISTER_CLASS(QXSystemPayProxy);

namespace {

constexpr const char* kOrderPath = "pay/data";
constexpr const char* kFreeOrderPath = "order/free";
constexpr const char* kOrderQueryPath = "order/info";
constexpr std::string_view kTradeNumberOpening = "out_trade_no=\"";

template <class T>
std::shared_ptr<T> proxyNamed(const char* name) {
    return WQClient::getInstance()->retrieveProxyAs<T>(name);
}

// The caller's callback as the payment proxies call it: with the order number and the outcome.
std::function<void(bool)> reportTo(QXSystemPayProxy::PayCallback callback, std::optional<std::string> orderSn) {
    return [callback = std::move(callback), orderSn = std::move(orderSn)](bool success) {
        if (callback) callback(orderSn, success);
    };
}

// An order that goes to no payment application: its toast, and the caller told.
void noPayment(const std::string& toast, const QXSystemPayProxy::AnsweredCallback& answered) {
    // The toast comes first, then answered(false) when a caller gave one.
    NavigationAccess::toastInTheMiddle(toast);
    if (answered) answered(false);
}

// Tells the caller whether the order goes to the payment application: the proxy, or nothing without one.
template <class PaymentProxy>
std::shared_ptr<PaymentProxy> payingThrough(const char* name, const QXSystemPayProxy::AnsweredCallback& answered) {
    auto proxy = proxyNamed<PaymentProxy>(name);
    // answered hears true before the order is handed over, or false when no proxy of that name and
    // type is registered; in that case no toast is shown.
    if (answered) answered(proxy != nullptr);
    return proxy;
}

}  // namespace

void QXSystemPayProxy::handleWeChatPayOrder(PayCallback callback, const fnd::Value& parameters,
                                            AnsweredCallback answered) {
    ServerRequest{kOrderPath, parameters}.send([callback, answered](const ServerAnswer& answer) {
        if (!hasReply(answer)) {
            noPayment("获微信订单失败,请稍后重试!", answered);
            return;
        }
        const fnd::Value& reply = replyOf(answer);
        const std::string respDesc = textfields::textOrEmpty(reply["respDesc"]);
        const fnd::Value& wechatData = reply["data"]["wechatData"];
        // A reply whose wechatData is not a dictionary, or whose respDesc is kAlreadyBought, is
        // refused, and the toast shows respDesc whatever it says.
        if (!wechatData.isDictionary() || respDesc == kAlreadyBought) {
            noPayment(respDesc, answered);
            return;
        }
        auto weChat = payingThrough<QXWeChatProxy>("QXWeChatProxy", answered);
        if (!weChat) return;
        std::optional<std::string> orderSn;
        // The order number is set only when wechatData carries "orderSn"; otherwise the caller
        // gets an empty optional.
        if (!wechatData["orderSn"].isNil()) orderSn = textfields::textOrEmpty(wechatData["orderSn"]);
        weChat->handlePayData(wechatData, reportTo(callback, orderSn));
    });
}

void QXSystemPayProxy::handleAlixPayOrder(PayCallback callback, const fnd::Value& parameters,
                                          AnsweredCallback answered) {
    ServerRequest{kOrderPath, parameters}.send([callback, answered](const ServerAnswer& answer) {
        if (!hasReply(answer)) {
            noPayment("获取支付宝订单失败,请稍后重试!", answered);
            return;
        }
        const fnd::Value& reply = replyOf(answer);
        const std::string respDesc = textfields::textOrEmpty(reply["respDesc"]);
        const fnd::Value& order = reply["data"]["aliPayData"];
        // An Alipay order must be a non-empty text; anything else is refused with the server's
        // respDesc.
        if (respDesc == kAlreadyBought || !order.isText() || order.stringValue().empty()) {
            noPayment(respDesc, answered);
            return;
        }
        auto alipay = payingThrough<QXAlixPayProxy>("QXAlixPayProxy", answered);
        if (!alipay) return;
        const std::string text = order.stringValue();
        // The order number is cut from the signed text itself; see orderNumberOfAlipayOrder.
        alipay->handlePayData(text, reportTo(callback, orderNumberOfAlipayOrder(text)));
    });
}

void QXSystemPayProxy::handleUnionPayOrder(PayCallback, const fnd::Value&) {}

void QXSystemPayProxy::handleFreePayOrder(ReplyCallback callback, const fnd::Value& parameters,
                                          NoReplyCallback onFailure) {
    postWithReply(kFreeOrderPath, parameters, std::move(callback), std::move(onFailure));
}

void QXSystemPayProxy::queryOrderWithOrder(const std::string& orderSn, ReplyCallback callback,
                                           NoReplyCallback onFailure) {
    postOrderQuery(orderSn, std::move(callback), std::move(onFailure));
}

void QXSystemPayProxy::confirmOrderPaid(const std::string& orderSn, PaidCallback callback) {
    postOrderQuery(
        orderSn,
        [callback](const fnd::Value& reply) {
            // Any reply, whatever its code, is judged by isPaidOrderReply.
            if (callback) callback(isPaidOrderReply(reply));
        },
        [callback](NoReply why) {
            if (!callback) return;
            // A session that ended gives nullopt and any other failure gives false, so a given
            // callback is always answered once.
            if (why == NoReply::SessionEnded) callback(std::nullopt);
            else callback(false);
        });
}

void QXSystemPayProxy::confirmThroughFacade(const std::string& orderSn, PaidCallback callback) {
    // The static entry uses the instance registered on the facade, not a new one.
    if (auto pay = proxyNamed<QXSystemPayProxy>("QXSystemPayProxy")) {
        pay->confirmOrderPaid(orderSn, std::move(callback));
    } else if (callback) {
        callback(false);
    }
}

void QXSystemPayProxy::postOrderQuery(const std::string& orderSn, ReplyCallback onReply, NoReplyCallback onFailure) {
    postWithReply(kOrderQueryPath, fnd::Dictionary{{"orderSn", orderSn}}, std::move(onReply), std::move(onFailure));
}

void QXSystemPayProxy::postWithReply(const char* path, const fnd::Value& parameters, ReplyCallback onReply,
                                     NoReplyCallback onFailure) {
    ServerRequest{path, parameters}.send([onReply, onFailure](const ServerAnswer& answer) {
        if (!hasReply(answer)) {
            // onReply gets every reply whatever its code; onFailure learns only whether the
            // session ended.
            if (onFailure) onFailure(sessionEnded(answer) ? NoReply::SessionEnded : NoReply::Failed);
        } else if (onReply) {
            onReply(replyOf(answer));
        }
    });
}

std::optional<std::string> QXSystemPayProxy::orderNumberOfAlipayOrder(std::string_view order) {
    auto at = order.find(kTradeNumberOpening);
    // A text with no `out_trade_no="` gives nothing.
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = order.substr(at + kTradeNumberOpening.size());
    // `a="x"&out_trade_no="A17"&b="y"` gives "A17"; with no closing quote, end is npos and substr
    // keeps the rest, so `out_trade_no="A17` also gives "A17".
    auto end = rest.find('"');
    // The piece before the next quote; an unterminated number is the rest of the text.
    return std::string(rest.substr(0, end));
}

bool QXSystemPayProxy::isPaidOrderReply(const fnd::Value& reply) {
    // A reply with any non-zero code is not paid, whatever its order says.
    if (JWHTTPSessionManager::respCodeOfReply(reply) != 0) return false;
    const fnd::Value& order = reply["data"]["order"];
    const long long status = order["status"].integerValue();
    // payStatus 1 with status 4 is paid; payStatus 1 with status 2, or payStatus 0 with status 1,
    // is not.
    return order["payStatus"].integerValue() == 1 && (status == 1 || status == 4);
}
