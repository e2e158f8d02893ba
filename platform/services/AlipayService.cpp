/*
 * Drives an Alipay payment through the PaymentStandIn base. payOrder builds a merchant notice and
 * a title from fields of the order text, lets settle pick the result code, and wraps that code in
 * a result dictionary. The dictionary goes back by a return URL, or to the completion when no
 * return route exists. Incoming return URLs are decoded by processResult, which hands their memo
 * dictionary to the caller.
 */
#include "platform/services/AlipayService.h"

#include "platform/foundation/Json.h"
#include "platform/security/PercentEncoding.h"

namespace services {

namespace {

constexpr const char* kSourceApplication = "com.alipay.iphoneclient";

// The title is the fixed prefix and the subject, or a default when there is none, then the fee if
// present; subject="Tea" and total_fee="5.00" add Tea and then " · ¥5.00".
std::string describeOrder(std::string_view order) {
    std::string title = "支付宝 · " + AlipayService::orderField(order, "subject").value_or("订单");
    if (auto fee = AlipayService::orderField(order, "total_fee")) title += " · ¥" + *fee;
    return title;
}

}  // namespace

AlipayService& AlipayService::shared() {
    static AlipayService service;
    return service;
}

std::optional<std::string> AlipayService::orderField(std::string_view orderString, std::string_view key) {
    const std::string opening = std::string(key) + "=\"";
    for (std::size_t at = orderString.find(opening); at != std::string_view::npos;
         at = orderString.find(opening, at + 1)) {
        // A match must start the text or follow '&', so key "ject" is not found inside
        // subject="…".
        if (at != 0 && orderString[at - 1] != '&') continue;
        std::size_t start = at + opening.size();
        std::size_t end = orderString.find('"', start);
        // An unterminated value ends the search with nothing, without trying later matches.
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(orderString.substr(start, end - start));
    }
    return std::nullopt;
}

std::string AlipayService::returnURL(const std::string& scheme, const fnd::Value& resultDic) {
    fnd::Value payload(fnd::Dictionary{{"memo", resultDic}, {"requestType", "safepay"}});
    // If the JSON cannot be written, the payload becomes "{}"; the whole JSON text is
    // percent-encoded as the query.
    return scheme + "://safepay/?" + sec::percentEncode(fnd::json::write(payload).value_or("{}"));
}

void AlipayService::payOrder(const std::string& orderString, const std::string& fromScheme, Completion completion) {
    log_.record("payOrder", {{"orderString", orderString}, {"fromScheme", fromScheme}});
    // The notice always says TRADE_SUCCESS, but finish sends it only for a paid code; missing
    // fields become empty strings.
    fnd::Dictionary notice{{"channel", "alipay"},
                           {"out_trade_no", orderField(orderString, "out_trade_no").value_or("")},
                           {"trade_status", "TRADE_SUCCESS"},
                           {"notify_url", orderField(orderString, "notify_url").value_or("")}};
    settle(describeOrder(orderString), std::move(notice),
           [this, orderString, fromScheme, completion = std::move(completion)](int code) {
               std::string result = orderString;
               // Only a paid result (9000) marks the echoed order text with success="true".
               if (code == kPaid) result += "&success=\"true\"";
               fnd::Value resultDic(
                   fnd::Dictionary{{"resultStatus", std::to_string(code)}, {"memo", ""}, {"result", result}});
               // A return route wins: when the URL is handed to the application, the completion is
               // not called here.
               if (returnToApplication(returnURL(fromScheme, resultDic), kSourceApplication)) return;
               if (completion) completion(resultDic);
           });
}

void AlipayService::processOrderWithPaymentResult(const std::string& url, const Completion& completion) {
    processResult("processOrderWithPaymentResult", url, completion);
}

void AlipayService::processAuthResult(const std::string& url, const Completion& completion) {
    processResult("processAuthResult", url, completion);
}

// A URL with no query, a query that fails to decode, or JSON whose memo is not a dictionary calls
// nothing; otherwise the completion runs synchronously.
void AlipayService::processResult(const char* operation, const std::string& url, const Completion& completion) {
    log_.record(operation, {{"url", url}});
    auto query = url.find('?');
    if (query == std::string::npos) return;
    auto text = sec::percentDecode(std::string_view(url).substr(query + 1));
    if (!text) return;
    fnd::Value payload = fnd::json::parse(*text);
    const fnd::Value& memo = payload["memo"];
    if (!memo.isDictionary()) return;
    if (completion) completion(memo);
}

int AlipayService::resultCodeFor(PaymentChoice choice) const {
    switch (choice) {
    case PaymentChoice::Pay: return kPaid;
    case PaymentChoice::Cancel: return kUserCancel;
    case PaymentChoice::Fail: return kFailed;
    }
    return kFailed;
}

}  // namespace services
