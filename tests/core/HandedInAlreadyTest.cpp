// The reading of a hand-in's answer that says the sitting is in already:
// the server's refusal by its code or its words, and nothing else (another
// refusal, a failure whatever its code, an accepted reply).
#include "core/HandedInAlready.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/net/Error.h"

namespace {

ServerAnswer refused(fnd::Value code, const char* words) {
    ServerError error;
    error.kind = ServerError::Kind::Refused;
    error.reply = fnd::Value(fnd::Dictionary{{"respCode", std::move(code)}, {"respDesc", words}});
    return fnd::failure(error);
}

// A transfer that failed with this code (no reply the client could read).
ServerAnswer failed(long code) {
    ServerError error;
    error.error = std::make_shared<net::Error>(net::kURLErrorDomain, code, "");
    return fnd::failure(error);
}

TEST(HandedInAlreadyTest, OnlyTheServersRefusalOfASittingKeptAlreadySaysSo) {
    struct Row {
        const char* name;
        ServerAnswer answer;
        bool handedIn;
    } rows[] = {
        {"2010 as text", refused("2010", "您已交卷，请勿重复提交"), true},
        {"2010 as a number, other words", refused(2010, "重复提交"), true},
        {"the words under another code", refused("2099", "您已交卷，请勿重复提交"), true},
        {"another refusal", refused("2013", "交卷失败，请稍后重新提交"), false},
        {"not handed in yet", refused("2012", "您还未参加该模考"), false},
        {"a failure with the same number", failed(2010), false},
        {"a time-out", failed(net::urlerror::TimedOut), false},
        {"accepted", ServerReply{fnd::Value(fnd::Dictionary{{"respCode", "000"}, {"respDesc", "您已交卷"}})}, false},
    };
    for (const auto& row : rows) EXPECT_EQ(saysHandedInAlready(row.answer), row.handedIn) << row.name;
}

}  // namespace
