// The reply envelope made from replies and from errors.
#include <gtest/gtest.h>

#include "core/QXHttpObject.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::dict;

// Each row is one reply and the envelope fields it must yield. The row's name is streamed into
// every failure message to tell the rows apart.
TEST(QXHttpObjectTest, EnvelopesFromReplies) {
    struct Row {
        const char* name;
        fnd::Value reply;
        // Only the text code 000 is valid. The number 0, the text 0, any other code and a reply
        // that is not a dictionary are all invalid.
        bool isValid;
        // An error entry takes precedence over respDesc, and a refused reply still keeps its own
        // respDesc.
        fnd::Value respDesc;
        // success is true for the text true or the number 1, and false when the entry is missing.
        bool success;
        fnd::Value originalData;
        // The token is read only from the misspelt key caheToken; an entry spelt cacheToken leaves
        // it nil.
        fnd::Value cacheToken;
    } rows[] = {
        {"error overrides respDesc",
         dict({{"respCode", "000"}, {"respDesc", "ok"}, {"error", "bad"}}),
         true,
         "bad",
         false,
         {},
         {}},
        {"success text true", dict({{"respCode", "000"}, {"success", "true"}}), true, {}, true, {}, {}},
        {"success number 1", dict({{"respCode", "000"}, {"success", 1}}), true, {}, true, {}, {}},
        {"success missing", dict({{"respCode", "000"}, {"respDesc", "ok"}}), true, "ok", false, {}, {}},
        {"array data stays original",
         dict({{"respCode", "000"}, {"data", fnd::Value::array({1, 2})}}),
         true,
         {},
         false,
         fnd::Value::array({1, 2}),
         {}},
        {"only caheToken fills the token", dict({{"respCode", "000"}, {"cacheToken", "x"}}), true, {}, false, {}, {}},
        {"misspelt token key", dict({{"respCode", "000"}, {"caheToken", "y"}}), true, {}, false, {}, "y"},
        {"numeric zero is not valid", dict({{"respCode", 0}}), false, {}, false, {}, {}},
        {"other code", dict({{"respCode", "995"}, {"respDesc", "密码错误"}}), false, "密码错误", false, {}, {}},
        {"code 0 as text", dict({{"respCode", "0"}}), false, {}, false, {}, {}},
        {"not a dictionary", fnd::Value::array({1}), false, {}, false, {}, {}},
    };
    for (const auto& row : rows) {
        // data stays nil in every row, including the array row, where the array is kept only in
        // originalData.
        auto envelope = QXHttpObject::initWihResponseJson(row.reply);
        EXPECT_EQ(envelope->isValid(), row.isValid) << row.name;
        EXPECT_EQ(envelope->respDesc, row.respDesc) << row.name;
        EXPECT_EQ(envelope->success, row.success) << row.name;
        EXPECT_EQ(envelope->originalData, row.originalData) << row.name;
        EXPECT_EQ(envelope->cacheToken, row.cacheToken) << row.name;
        EXPECT_TRUE(envelope->data.isNil()) << row.name;
    }
}

TEST(QXHttpObjectTest, EnvelopesFromErrors) {
    // An error envelope takes the error's code as text, here -1001 for a timed-out URL error, and
    // the error's standard text as respDesc. It is neither valid nor successful.
    auto timedOut = QXHttpObject::initWihNSError(net::Error::url(net::urlerror::TimedOut));
    EXPECT_EQ(timedOut->respCode, fnd::Value("-1001"));
    EXPECT_EQ(timedOut->respDesc.stringValue(), net::Error::standardText(net::urlerror::TimedOut));
    EXPECT_FALSE(timedOut->isValid());
    EXPECT_FALSE(timedOut->success);
    EXPECT_TRUE(timedOut->cacheToken.isNil());
    EXPECT_TRUE(timedOut->originalData.isNil());

    // A null error yields an envelope with a nil respCode that is invalid, rather than a failure.
    auto nothing = QXHttpObject::initWihNSError(nullptr);
    EXPECT_TRUE(nothing->respCode.isNil());
    EXPECT_FALSE(nothing->isValid());
}

}  // namespace

namespace {

// What a screen shows for an envelope that brought nothing it can use: a
// refusal's own text; its own wording for a transport error (whose text is
// for the log), a refusal without text, or an accepted reply.
TEST(QXHttpObjectTest, TheTextToShowIsARefusalsOwn) {
    using qd::test::dict;
    // Each row pairs an envelope with the text textOr must return when given the fallback below.
    const struct {
        const char* name;
        std::shared_ptr<QXHttpObject> envelope;
        const char* shown;
    } rows[] = {
        {"refusal", QXHttpObject::initWihResponseJson(dict({{"respCode", "500"}, {"respDesc", "服务维护中请稍后"}})),
         "服务维护中请稍后"},
        {"refusal without text", QXHttpObject::initWihResponseJson(dict({{"respCode", "500"}})), "网络不给力啊!"},
        {"refusal with null text",
         QXHttpObject::initWihResponseJson(dict({{"respCode", "500"}, {"respDesc", fnd::Value::null()}})),
         "网络不给力啊!"},
        {"accepted", QXHttpObject::initWihResponseJson(dict({{"respCode", "000"}, {"respDesc", "成功"}})),
         "网络不给力啊!"},
        {"timed out", QXHttpObject::initWihNSError(net::Error::url(net::urlerror::TimedOut)), "网络不给力啊!"},
        {"no error", QXHttpObject::initWihNSError(nullptr), "网络不给力啊!"},
    };
    // Only a refusal with non-null text shows its own text. An accepted reply's respDesc and a
    // transport error's text both give way to the fallback.
    for (const auto& row : rows) EXPECT_EQ(row.envelope->textOr("网络不给力啊!"), row.shown) << row.name;
}

}  // namespace
