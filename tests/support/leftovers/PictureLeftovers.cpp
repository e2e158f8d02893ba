// Compiled into the test programs that link the picture cache by address:
// pictures one case decoded must not answer the next.
#include "platform/netimage/PictureCache.h"
#include "tests/support/Leftovers.h"

namespace {

// The shared picture cache keeps decoded pictures for the process's life: a
// later case asking for a picture under the same address (the sample
// server's port stays the same) would get the earlier case's picture at once.
const bool gReleased = qd::test::leftovers::addRelease([] { netimage::PictureCache::shared()->memory().clear(); });

}  // namespace
