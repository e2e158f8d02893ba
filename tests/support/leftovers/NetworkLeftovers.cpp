// Compiled into the test programs that link the network layer: a transfer
// still counted in flight after a case would keep the next case's "network
// idle" waits from ever ending, or end them on the wrong answer.
#include "platform/net/NetworkActivityIndicator.h"
#include "tests/support/Leftovers.h"

namespace {

const bool gRegistered = qd::test::leftovers::add({
    "requests",
    [] {
        int count = net::NetworkActivityIndicator::shared().activityCount();
        return count ? std::to_string(count) + " still counted in flight by the network activity indicator"
                     : std::string();
    },
    [] { net::NetworkActivityIndicator::shared().reset(); },
});

}  // namespace
