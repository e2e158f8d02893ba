// One headless run of the application executable for an end-to-end test:
// its own home under the test's, the sample server as its API, a script of
// driver steps, its log in a file, and the snapshots it leaves (in
// QD_RENDER_SNAPSHOTS=<folder> when set, else beside the home). The run
// starts as a candidate's second start: the first-run guide counts as seen.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/SampleServer.h"

extern char** environ;

namespace qd::test {

class AppRun {
public:
    AppRun(std::filesystem::path folder, SampleServer& server) : folder_(std::move(folder)) {
        server.loadScenario("no-update");
        apiBase_ = server.baseUrl();
        markGuideSeen();
    }

    // Steps that log the demo candidate in from the login screen.
    static std::string logInSteps() { return scriptFile("common/log-in"); }
    // A step that keeps the screen as <prefix>-<name>.png in the snapshot folder.
    std::string snapshotStep(const std::string& name) const {
        return "snapshot " + (snapshotFolder() / (name + ".png")).string() + "\n";
    }
    std::filesystem::path snapshotFolder() const {
        const char* kept = std::getenv("QD_RENDER_SNAPSHOTS");
        return kept && *kept ? std::filesystem::path(kept) : folder_;
    }

    // Runs the script to its end; the exit code, or -1 when the run ended
    // otherwise or outlived the seconds (it is killed then).
    int runScript(const std::string& steps, double seconds) {
        pid_t pid = start(steps);
        return pid < 0 ? -1 : waitForExit(pid, seconds);
    }

    // Starts the run of the script and gives its process id (-1 when it did
    // not start), for a test that acts on the process while it runs.
    // `extraEnvironment`: entries ("NAME=value") added to the test's own.
    pid_t start(const std::string& steps, const std::vector<std::string>& extraEnvironment = {}) {
        std::filesystem::path script = folder_ / "steps.txt";
        std::ofstream(script) << steps;
        std::vector<std::string> arguments{QD_APP_EXECUTABLE, "--headless", "--home",   (folder_ / "app").string(),
                                           "--api-base",      apiBase_,     "--script", script.string()};
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0)
                environment.push_back(entry);
        }
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        std::vector<char*> envp;
        for (auto& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = -1;
        int spawned = posix_spawn(&pid, QD_APP_EXECUTABLE, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return spawned == 0 ? pid : -1;
    }

    // The exit code of a started run, or -1 when it ended otherwise or
    // outlived the seconds (it is killed then).
    static int waitForExit(pid_t pid, double seconds) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Waits (real time, at most the seconds) until the run's log holds the text.
    bool logShows(const std::string& text, double seconds) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (logText().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    std::string logText() const { return fnd::readFile(log()).value_or(""); }

private:
    std::filesystem::path log() const { return folder_ / "app.log"; }

    // What leaving the first-run guide stores, in the application's own user defaults.
    void markGuideSeen() {
        std::filesystem::path preferences = folder_ / "app" / "Library" / "Preferences";
        std::filesystem::create_directories(preferences);
        fnd::UserDefaults defaults(preferences / "com.quorexdurel.app.defaults");
        defaults.setObject(fnd::Value(fnd::Dictionary{{"11", "11"}}), "isFirst");
        defaults.setObject("1", "guideSeen");
        defaults.synchronize();
    }

    std::filesystem::path folder_;
    std::string apiBase_;
};

}  // namespace qd::test
