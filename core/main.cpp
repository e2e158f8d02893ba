// The entry point: the application loop with YVAppDelegate, between two log lines.
#include "core/QXLogUtils.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    QXLogUtils::switchStderrToFile();
    fnd::log("****** QuorexDurel begin ******");
    int result = ui::Application::applicationMain(argc, argv, "YVAppDelegate");
    fnd::log("****** QuorexDurel end   ******");
    return result;
}
