// What the application executable does around the application main: reads
// the command line (AppOptions.h), sets the home folder and the API base,
// opens the desktop window when a display exists (WindowHost.h; otherwise,
// or with --headless, the same application runs with no window), starts the
// script (ScriptRunner.h), and at the end writes the --snapshot and lets the
// application's delegate go while the rest of the process still stands.
//
//   host::AppRunner runner(argc, argv);
//   if (!runner.prepare()) return runner.exitCode();
//   int result = ui::Application::applicationMain(argc, argv, "YVAppDelegate");
//   return runner.finish(result);
//
// SIGINT terminates the application as SIGTERM does. A headless run whose
// script ends without quitting quits then (nothing else could happen).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host/AppOptions.h"

namespace host {

class ScriptRunner;
class WindowHost;

class AppRunner {
public:
    AppRunner(int argc, char** argv);
    ~AppRunner();
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    // False when the process should end now (bad options or script, --help); see exitCode().
    bool prepare();
    // After the application main returned: the snapshot, the host closed, the
    // delegate released. The process's exit code.
    int finish(int applicationResult);

    int exitCode() const { return exitCode_; }
    // Also once the window turned out not to open.
    bool isHeadless() const { return !host_ || windowFailed_; }
    const AppOptions& options() const { return options_; }

private:
    bool fail(const std::string& message, int code);
    bool startScript();
    // What only a person at a window is offered: the desktop's opener, the
    // audio device, the file dialog.
    static void offerTheDesktop(bool offered);

    std::vector<std::string> arguments_;
    AppOptions options_;
    std::unique_ptr<WindowHost> host_;
    std::shared_ptr<ScriptRunner> script_;
    int exitCode_ = 0;
    bool windowFailed_ = false;
};

}  // namespace host
