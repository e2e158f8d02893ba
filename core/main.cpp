// The entry point: the application loop with YVAppDelegate, between two log
// lines; the runner around it reads the command line (home, API base,
// window or headless, script, snapshot) and tidies up at the end.
#include <signal.h>
#include <sys/stat.h>

#include "core/QXLogUtils.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/host/AppRunner.h"
#include "platform/security/CredentialStore.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    // What the application writes (databases, pictures, pages' data, the log)
    // is its user's alone: folders 0700, files 0600.
    ::umask(077);
    // A write past the file-size limit (ulimit -f) fails as a write, as one on
    // a full disk does, and each writer goes on without it; by default the
    // signal would end the process at the first such write, a picture the
    // cache stores among them, and again at every start.
    ::signal(SIGXFSZ, SIG_IGN);
    host::AppRunner runner(argc, argv);
    if (!runner.prepare()) return runner.exitCode();
    // What earlier runs left: folders made before that rule, and a copy of
    // the secrets from a credential write that a kill cut short.
    fnd::sandbox::restrictAccess();
    sec::CredentialStore::removeLeftovers();
    QXLogUtils::switchStderrToFile();
    fnd::log("****** QuorexDurel begin ******");
    int result = ui::Application::applicationMain(argc, argv, "YVAppDelegate");
    result = runner.finish(result);
    fnd::log("****** QuorexDurel end   ******");
    return result;
}
