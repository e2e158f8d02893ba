/*
 * Converts a mock sign-up between the notification body it travels in and the order parameters it
 * posts. fromBody reads back the three keys that body writes, and parameters drops contact and
 * payType when the way is Free.
 */
#include "mocks/payment/QXMocksOrderRequest.h"

#include "core/TextFields.h"

namespace {

constexpr long long kMockItemType = 3;
constexpr long long kPlatform = 2;

}  // namespace

std::optional<QXMocksOrderRequest> QXMocksOrderRequest::fromBody(const fnd::Value& body) {
    auto mock = body.safeObjectForKey("model").objectAs<QXOnlineMockModel>();
    // A body whose "model" does not come back as a mock record yields no request at all, so no
    // order is built without an item.
    if (!mock) return std::nullopt;
    return QXMocksOrderRequest{textfields::textOrEmpty(body.safeObjectForKey("contact")),
                               body.safeObjectForKey("payType").integerValue(), std::move(mock)};
}

fnd::Value QXMocksOrderRequest::body(const std::string& contact, long long payType,
                                     const std::shared_ptr<QXOnlineMockModel>& mock) {
    return fnd::Dictionary{{"contact", contact}, {"payType", payType}, {"model", fnd::Value(mock)}};
}

fnd::Value QXMocksOrderRequest::parameters() const {
    // The one item is always a count of 1; a null mock posts itemId 0 rather than failing.
    fnd::Value items =
        fnd::Array{fnd::Dictionary{{"itemId", mock ? mock->id_ : 0}, {"itemType", kMockItemType}, {"itemCount", 1}}};
    if (payType == Free) return fnd::Dictionary{{"items", items}, {"platform", kPlatform}};
    return fnd::Dictionary{{"contact", contact}, {"payType", payType}, {"items", items}, {"platform", kPlatform}};
}
