// Replies the sample server holds until the test lets them go (a queued
// reply's "held"): a case acts on the application while its request is out,
// however long that takes on a loaded machine, then releases the answer.
//
//   holdNextReplies(server, "do/testing", {failed, SampleReply::slow(0)});
//   ... the request is out: taps, checks ...
//   releaseHeld(server, "do/testing");   // the first answer goes
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "tests/support/SampleServer.h"

namespace qd::test {

// Queues the replies of the path, each held until a release.
inline void holdNextReplies(const SampleServer& server, std::string_view path,
                            const std::vector<SampleReply>& replies) {
    fnd::Array held;
    for (const auto& reply : replies) {
        fnd::Dictionary description = reply.toValue().dictionary();
        description.set("held", true);
        held.emplace_back(std::move(description));
    }
    server.control("POST", "reply", fnd::Dictionary{{"path", std::string(path)}, {"replies", held}});
}

// Lets the held replies of the path go; how many were waiting.
inline long long releaseHeld(const SampleServer& server, std::string_view path) {
    return server.control("POST", "release", fnd::Dictionary{{"path", std::string(path)}})["released"].integerValue();
}

// Lets only the reply of the path held longest go (the earliest request's,
// when they reached the server in turn); how many went (0 or 1).
inline long long releaseFirstHeld(const SampleServer& server, std::string_view path) {
    return server.control("POST", "release", fnd::Dictionary{{"path", std::string(path)}, {"count", 1LL}})["released"]
        .integerValue();
}

}  // namespace qd::test
