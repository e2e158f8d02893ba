// Compiled into the test programs that link the security layer: the
// credential store lives as long as the process, and secrets a case left
// waiting in memory for a file its disk refused would keep the held stores'
// clock ticking into the next case, for a home that is gone.
#include "platform/security/CredentialStore.h"
#include "tests/support/Leftovers.h"

namespace {

const bool gReleased = qd::test::leftovers::addRelease([] { sec::CredentialStore::shared().forget(); });

}  // namespace
