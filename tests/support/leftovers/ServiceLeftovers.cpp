// Compiled into the test programs that link the service stand-ins: what a
// case's screens recorded with them (pages begun in analytics, addresses
// handed to a sharing platform, scripted answers) went with its process when
// every case had one; the next case of a batch starts with empty stand-ins.
#include "platform/services/AnalyticsService.h"
#include "platform/services/ShareService.h"
#include "tests/support/Leftovers.h"

namespace {

const bool gReleased = qd::test::leftovers::addRelease([] {
    services::AnalyticsService::shared().reset();
    services::ShareService::shared().reset();
});

}  // namespace
