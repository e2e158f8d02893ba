// The replies a screen that loads from the server must show as failures: a
// refusal with its own text, a server error, and an accepted reply whose
// data is unusable (text, a number, a record of another kind), with what
// the screen shows for each (the refusal's text, else its own failure text).
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Value.h"
#include "tests/support/SampleServer.h"

namespace qd::test {

// The refusal "服务维护中请稍后" a server under maintenance gives, `count` times.
inline std::vector<SampleReply> refusals(std::size_t count) {
    return std::vector<SampleReply>(
        count, SampleReply::withBody(fnd::Dictionary{{"respCode", "500"}, {"respDesc", "服务维护中请稍后"}}));
}

struct FailedReply {
    std::string what;
    SampleReply reply;
    std::string shown;
};

// The refusal, the server error and an accepted reply whose data is each of
// `unusableData`, all but the refusal shown as `failureText`.
inline std::vector<FailedReply> failedReplies(const std::string& failureText,
                                              const std::vector<fnd::Value>& unusableData) {
    SampleReply broken;
    broken.status = 502;
    broken.raw = "<html>Bad Gateway</html>";
    std::vector<FailedReply> replies{
        {"refusal", SampleReply::withBody(fnd::Dictionary{{"respCode", "500"}, {"respDesc", "服务维护中请稍后"}}),
         "服务维护中请稍后"},
        {"server error", broken, failureText},
    };
    for (const auto& data : unusableData)
        replies.push_back({"unusable data " + fnd::json::write(data).value_or("?"),
                           SampleReply::withBody(fnd::Dictionary{{"data", data}}), failureText});
    return replies;
}

}  // namespace qd::test
