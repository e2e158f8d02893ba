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

}  // namespace

void QXSystemPayProxy::handleWeChatPayOrder(PayCallback callback, const fnd::Value& parameters) {
    ServerRequest{kOrderPath, parameters}.send([callback](const ServerAnswer& answer) {
        if (!hasReply(answer)) {
            NavigationAccess::toastInTheMiddle("获微信订单失败,请稍后重试!");
            return;
        }
        const fnd::Value& reply = replyOf(answer);
        const std::string respDesc = textfields::textOrEmpty(reply["respDesc"]);
        const fnd::Value& wechatData = reply["data"]["wechatData"];
        if (!wechatData.isDictionary() || respDesc == kAlreadyBought) {
            NavigationAccess::toastInTheMiddle(respDesc);
            return;
        }
        std::optional<std::string> orderSn;
        if (!wechatData["orderSn"].isNil()) orderSn = textfields::textOrEmpty(wechatData["orderSn"]);
        if (auto weChat = proxyNamed<QXWeChatProxy>("QXWeChatProxy")) {
            weChat->handlePayData(wechatData, reportTo(callback, orderSn));
        }
    });
}

void QXSystemPayProxy::handleAlixPayOrder(PayCallback callback, const fnd::Value& parameters) {
    ServerRequest{kOrderPath, parameters}.send([callback](const ServerAnswer& answer) {
        if (!hasReply(answer)) {
            NavigationAccess::toastInTheMiddle("获取支付宝订单失败,请稍后重试!");
            return;
        }
        const fnd::Value& reply = replyOf(answer);
        const std::string respDesc = textfields::textOrEmpty(reply["respDesc"]);
        const fnd::Value& order = reply["data"]["aliPayData"];
        if (respDesc == kAlreadyBought || !order.isText() || order.stringValue().empty()) {
            NavigationAccess::toastInTheMiddle(respDesc);
            return;
        }
        const std::string text = order.stringValue();
        if (auto alipay = proxyNamed<QXAlixPayProxy>("QXAlixPayProxy")) {
            alipay->handlePayData(text, reportTo(callback, orderNumberOfAlipayOrder(text)));
        }
    });
}

void QXSystemPayProxy::handleUnionPayOrder(PayCallback, const fnd::Value&) {}

void QXSystemPayProxy::handleFreePayOrder(ReplyCallback callback, const fnd::Value& parameters,
                                          std::function<void()> onFailure) {
    postWithReply(kFreeOrderPath, parameters, std::move(callback), std::move(onFailure));
}

void QXSystemPayProxy::queryOrderWithOrder(const std::string& orderSn, ReplyCallback callback,
                                           std::function<void()> onFailure) {
    postOrderQuery(orderSn, std::move(callback), std::move(onFailure));
}

void QXSystemPayProxy::confirmOrderPaid(const std::string& orderSn, std::function<void(bool paid)> callback) {
    postOrderQuery(
        orderSn,
        [callback](const fnd::Value& reply) {
            if (callback) callback(isPaidOrderReply(reply));
        },
        [callback] {
            if (callback) callback(false);
        });
}

void QXSystemPayProxy::confirmThroughFacade(const std::string& orderSn, std::function<void(bool paid)> callback) {
    if (auto pay = proxyNamed<QXSystemPayProxy>("QXSystemPayProxy")) {
        pay->confirmOrderPaid(orderSn, std::move(callback));
    } else if (callback) {
        callback(false);
    }
}

void QXSystemPayProxy::postOrderQuery(const std::string& orderSn, ReplyCallback onReply,
                                      std::function<void()> onFailure) {
    postWithReply(kOrderQueryPath, fnd::Dictionary{{"orderSn", orderSn}}, std::move(onReply), std::move(onFailure));
}

void QXSystemPayProxy::postWithReply(const char* path, const fnd::Value& parameters, ReplyCallback onReply,
                                     std::function<void()> onFailure) {
    ServerRequest{path, parameters}.send([onReply, onFailure](const ServerAnswer& answer) {
        if (!hasReply(answer)) {
            if (onFailure) onFailure();
        } else if (onReply) {
            onReply(replyOf(answer));
        }
    });
}

std::optional<std::string> QXSystemPayProxy::orderNumberOfAlipayOrder(std::string_view order) {
    auto at = order.find(kTradeNumberOpening);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = order.substr(at + kTradeNumberOpening.size());
    auto end = rest.find('"');
    // The piece before the next quote; an unterminated number is the rest of the text.
    return std::string(rest.substr(0, end));
}

bool QXSystemPayProxy::isPaidOrderReply(const fnd::Value& reply) {
    if (JWHTTPSessionManager::respCodeOfReply(reply) != 0) return false;
    const fnd::Value& order = reply["data"]["order"];
    const long long status = order["status"].integerValue();
    return order["payStatus"].integerValue() == 1 && (status == 1 || status == 4);
}
