/*
 * Runs Alipay payments through the shared service and settles their results. handlePayData first
 * registers the order number and callback with the settlement, then starts the payment. Results
 * from the pay completion or from a returning URL reach handleResultMap through resultHandler.
 * That method turns "resultStatus" into a text and a success flag and hands them, with the echoed
 * order number, to the settlement.
 */
#include "core/QXAlixPayProxy.h"

#include "core/QXSystemPayProxy.h"
#include "core/TextFields.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/net/URL.h"
#include "platform/services/AlipayService.h"
#include "platform/ui/AlertView.h"

QD_REGISTER_CLASS(QXAlixPayProxy);

QXPaymentSettlement& QXAlixPayProxy::settlement() {
    // Made on first use and kept for the proxy's life; the server confirmation goes through
    // QXSystemPayProxy::confirmThroughFacade.
    if (!settlement_) settlement_ = std::make_shared<QXPaymentSettlement>(&QXSystemPayProxy::confirmThroughFacade);
    return *settlement_;
}

std::function<void(const fnd::Value&)> QXAlixPayProxy::resultHandler() {
    return fnd::bindToOwner<const fnd::Value&>(this, &QXAlixPayProxy::handleResultMap);
}

void QXAlixPayProxy::handlePayData(const std::string& order, Callback callback) {
    // The settlement must hold the order and callback before payOrder runs, or a fast result would
    // find nothing waiting.
    settlement().begin(QXSystemPayProxy::orderNumberOfAlipayOrder(order), std::move(callback));
    services::AlipayService::shared().payOrder(order, kReturnScheme, resultHandler());
}

bool QXAlixPayProxy::handleResultUrl(const std::string& url) {
    auto& alipay = services::AlipayService::shared();
    auto parts = net::parseURL(url);
    // A URL that does not parse gets an empty host and is not treated as an Alipay return.
    const std::string host = parts ? parts->host : std::string();
    if (host == "safepay") {
        alipay.processOrderWithPaymentResult(url, resultHandler());
        return true;
    }
    if (host == "platformapi") {
        alipay.processAuthResult(url, resultHandler());
        return true;
    }
    return false;
}

void QXAlixPayProxy::handleResultMap(const fnd::Value& resultDic) {
    // A missing "resultStatus" reads as 0 and falls to the table's default: empty text, not a
    // success.
    auto result = resultForStatus(resultDic["resultStatus"].integerValue());
    // The order the result is for, as the service echoes the signed order back.
    auto orderSn = QXSystemPayProxy::orderNumberOfAlipayOrder(textfields::textOrEmpty(resultDic["result"]));
    settlement().arrive(orderSn, result, [](const std::string& text) {
        ui::AlertView::make("支付宝结果", text, nullptr, "确定")->show();
    });
}

QXPaymentSettlement::Result QXAlixPayProxy::resultForStatus(long long resultStatus) {
    // Only 9000 is a success; 8000, a payment still being processed, is reported as not a success.
    switch (resultStatus) {
    case 9000: return {"订单支付成功", true};
    case 8000: return {"正在处理中", false};
    case 4000: return {"订单支付失败", false};
    case 6001: return {"用户中途取消", false};
    case 6002: return {"网络连接出错", false};
    default: return {"", false};
    }
}
