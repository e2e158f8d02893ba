// The entry point: the application loop with YVAppDelegate, between two log
// lines; the runner around it reads the command line (home, API base,
// window or headless, script, snapshot) and tidies up at the end.
#include "core/QXLogUtils.h"
#include "platform/foundation/Log.h"
#include "platform/host/AppRunner.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    host::AppRunner runner(argc, argv);
    if (!runner.prepare()) return runner.exitCode();
    QXLogUtils::switchStderrToFile();
    fnd::log("****** QuorexDurel begin ******");
    int result = ui::Application::applicationMain(argc, argv, "YVAppDelegate");
    result = runner.finish(result);
    fnd::log("****** QuorexDurel end   ******");
    return result;
}
