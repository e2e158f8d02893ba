/*
 * Builds WeChat pay requests from an order and turns WeChat responses into alerts. A payment opens
 * a settlement before the request is sent, and the pay response reaching onResp closes it. The
 * settlement decides the text shown. The settlement is made on first use and confirms orders
 * through QXSystemPayProxy.
 */
#include "core/QXWeChatProxy.h"

#include "core/QXSystemPayProxy.h"
#include "core/TextFields.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertView.h"

QD_REGISTER_CLASS(QXWeChatProxy);

QXPaymentSettlement& QXWeChatProxy::settlement() {
    // Made once, on first use, and bound to QXSystemPayProxy's confirmation through the facade.
    if (!settlement_) settlement_ = std::make_shared<QXPaymentSettlement>(&QXSystemPayProxy::confirmThroughFacade);
    return *settlement_;
}

void QXWeChatProxy::handlePayData(const fnd::Value& payData, Callback callback) {
    std::optional<std::string> orderSn;
    // A missing orderSn leaves the payment unnamed; a present one is read as text.
    if (!payData["orderSn"].isNil()) orderSn = textfields::textOrEmpty(payData["orderSn"]);
    // Begun before sending, so a response that arrives finds the callback already kept.
    settlement().begin(std::move(orderSn), std::move(callback));
    services::WeChatPayRequest request;
    request.partnerId = textfields::textOrEmpty(payData["partnerid"]);
    request.prepayId = textfields::textOrEmpty(payData["prepayid"]);
    request.nonceStr = textfields::textOrEmpty(payData["noncestr"]);
    request.timeStamp = static_cast<std::uint32_t>(payData["timestamp"].integerValue());
    request.package = textfields::textOrEmpty(payData["packageValue"]);
    request.sign = textfields::textOrEmpty(payData["sign"]);
    services::WeChatService::shared().sendReq(request);
}

bool QXWeChatProxy::HandleOpenURLl(const std::string& url) {
    // This proxy is the delegate, so a decoded response comes back to onResp.
    return services::WeChatService::shared().handleOpenURL(url, this);
}

void QXWeChatProxy::onResp(const services::WeChatResponse& response) {
    using Kind = services::WeChatResponse::Kind;
    if (response.kind == Kind::Share) {
        // A cancel (-2) gives no text and so shows no alert.
        if (auto text = shareResultText(response.errCode))
            ui::AlertView::make("微信分享结果", *text, nullptr, "好")->show();
        return;
    }
    if (response.kind != Kind::Pay) return;
    // No order name is passed here; the settlement gets the table's result and decides what text
    // the alert shows.
    settlement().arrive(std::nullopt, payResultForCode(response.errCode), [](const std::string& text) {
        ui::AlertView::make("微信支付结果", text, nullptr, "确定")->show();
    });
}

void QXWeChatProxy::Register() {
    services::WeChatService::shared().registerApp(fnd::Settings::shared().string("wechat.appId"));
}

QXPaymentSettlement::Result QXWeChatProxy::payResultForCode(int errCode) {
    switch (errCode) {
    case 0: return {"支付成功", true};
    case -1: return {"支付出错", false};
    case -2: return {"取消支付", false};
    case -3: return {"发送失败", false};
    case -4: return {"授权失败", false};
    case -5: return {"微信版本不支持", false};
    // Any code outside 0 to -5, such as -6, is a plain failure.
    default: return {"支付失败", false};
    }
}

std::optional<std::string> QXWeChatProxy::shareResultText(int errCode) {
    switch (errCode) {
    case 0: return "微信分享成功";
    case -2: return std::nullopt;
    case -3: return "发送失败";
    case -4: return "微信授权失败";
    case -5: return "微信不支持";
    // Any other code, such as -1, reads as a failed share.
    default: return "微信分享失败";
    }
}
