// A mock sign-up as the sign-up form, the free sign-up and the phone binding
// ask for it (the body of kGotoMocksPayNotification: {"contact", "payType",
// "model"}), and the order parameters each way of payment posts.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mocks/lists/QXOnlineMockModel.h"
#include "platform/foundation/Value.h"

class QXMocksOrderRequest {
public:
    enum PayType : long long { Alipay = 1, WeChat = 2, UnionPay = 3, Free = 4 };

    // The request in a notification's body; nothing without a mock record.
    static std::optional<QXMocksOrderRequest> fromBody(const fnd::Value& body);
    static fnd::Value body(const std::string& contact, long long payType,
                           const std::shared_ptr<QXOnlineMockModel>& mock);

    // What the order posts: contact, way and platform with the one item for
    // a paid way, only the item and platform for a free one (the server
    // takes the bound phone); numbers as numbers.
    fnd::Value parameters() const;

    std::string contact;
    long long payType = 0;
    std::shared_ptr<QXOnlineMockModel> mock;
};
