// Compiled into the test programs that link the network layer: a transfer
// still counted in flight after a case would keep the next case's "network
// idle" waits from ever ending, or end them on the wrong answer; pictures
// read by one case must not answer the next.
#include "platform/net/ImageCache.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "tests/support/Leftovers.h"

namespace {

// The shared picture cache keeps what it has read in memory for the process's
// life: a later case asking for a picture under the same address (the one
// sample server's port stays the same) would get the earlier case's bytes at
// once, and an address that failed once would not be asked for again.
const bool gReleased = qd::test::leftovers::addRelease([] {
    auto loader = net::ImageLoader::sharedLoader();
    loader->imageCache()->clearMemory();
    loader->clearFailedURLs();
});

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
