// Until the entry point exists: start the run loop, say so, and leave cleanly.
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

int main() {
    fnd::log("****** QuorexDurel begin ******");
    fnd::dispatchAsyncMain([] {
        fnd::log("the run loop is running; no screens exist yet, so the application ends here");
        fnd::RunLoop::main().stop();
    });
    fnd::RunLoop::main().run();
    fnd::log("****** QuorexDurel end   ******");
    return 0;
}
