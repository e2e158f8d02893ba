// Headless runs of the application executable for an end-to-end test: its
// own home under the test's, the sample server as its API (or an address
// where nothing answers), a script of driver steps, its log in a file, and
// the snapshots it leaves (in QD_RENDER_SNAPSHOTS=<folder> when set, else
// beside the home). A run starts as a candidate's second start: the
// first-run guide counts as seen, unless the test asks for a first run.
//
// The executable is the one this build made, or the one QD_APP_EXECUTABLE
// names at run time (an optimised build's, to run the cases against it).
// QD_APP_LOGS=<folder> keeps every run's log there as
// <suite>.<case>.<run>.log, for tools/bench/script-steps to say where a
// run's time went.
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/Patience.h"
#include "tests/support/SampleServer.h"

extern char** environ;

namespace qd::test {

// Waits (real time, at most the seconds stretched by the tests' patience)
// until the condition holds, as a test waits for the sample server's record
// of what a run did.
inline bool eventually(const std::function<bool()>& condition, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds * patience());
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class AppRun {
public:
    // Runs against the sample server, which offers no update.
    AppRun(std::filesystem::path folder, SampleServer& server) : folder_(std::move(folder)) {
        server.loadScenario("no-update");
        apiBase_ = server.baseUrl();
    }
    // Runs whose requests go where nothing answers.
    explicit AppRun(std::filesystem::path folder)
        : folder_(std::move(folder)), apiBase_("http://127.0.0.1:9/qxapp_server/") {}
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;
    // A run still going when the test ends (a failed assertion left it) is killed.
    ~AppRun() { stop(); }

    // What the runs that follow start with.
    // The application's home: a folder of that name under the test's ("app").
    void useHome(const std::string& name) {
        home_ = name;
        guideMarked_ = false;
    }
    // A first run shows the first-run guide.
    void startAsFirstRun(bool firstRun) { firstRun_ = firstRun; }
    // The older tile desktop as the first screen (the setting "app.firstScreen")
    // instead of the tab shell.
    void openOnDesktop(bool desktop) { desktop_ = desktop; }
    // The largest file the run may write, in bytes, as the shell's
    // `ulimit -f` sets it (soft and hard), and the signal a write past it
    // raises as a shell leaves it: set in the run's process before the
    // executable starts.
    void limitFileSize(rlim_t bytes) { fileSizeLimit_ = bytes; }
    // The run is held to file modes as a candidate is: a folder made
    // read-only cannot be written. Tests that run as root would override
    // the modes; their run starts without the capabilities that do
    // (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH). False when that cannot be
    // done here (root without the right to drop them).
    bool holdToFileModes() {
        if (::geteuid() == 0 && !hasCapability(CAP_SETPCAP)) return false;
        heldToFileModes_ = true;
        return true;
    }

    // The application's user defaults, as the runs leave them for the next
    // (a choice the candidate made earlier, what a run stored).
    void storeDefault(const std::string& key, const fnd::Value& value) const {
        fnd::UserDefaults defaults(defaultsFile());
        defaults.setObject(value, key);
        defaults.synchronize();
    }
    fnd::Value storedDefault(const std::string& key) const {
        return fnd::UserDefaults(defaultsFile()).objectForKey(key);
    }

    // Steps that log the demo candidate in from the login screen.
    static std::string logInSteps() { return scriptFile("common/log-in"); }
    // A step that keeps the screen as <name>.png in the snapshot folder.
    std::string snapshotStep(const std::string& name) const {
        return "snapshot " + (snapshotFolder() / (name + ".png")).string() + "\n";
    }
    std::filesystem::path snapshotFolder() const {
        const char* kept = std::getenv("QD_RENDER_SNAPSHOTS");
        return kept && *kept ? std::filesystem::path(kept) : folder_;
    }
    // The application's home folder.
    std::filesystem::path appHome() const { return folder_ / home_; }
    // The application's user defaults (its folder made when missing).
    std::filesystem::path defaultsFile() const {
        std::filesystem::path preferences = appHome() / "Library" / "Preferences";
        std::filesystem::create_directories(preferences);
        return preferences / "com.quorexdurel.app.defaults";
    }
    // The file the steps are written to; a failed step leaves its picture beside it.
    std::filesystem::path scriptPath() const { return folder_ / "steps.txt"; }

    // Runs the script to its end: the exit code, or -1 when the run ended
    // otherwise or outlived the seconds (it is killed then).
    int runScript(const std::string& steps, double seconds, const std::vector<std::string>& extraArguments = {}) {
        return start(steps, {}, extraArguments) < 0 ? -1 : waitForExit(seconds);
    }

    // Starts a run of the script, for a test that acts on the process while
    // it runs, and gives its process id (-1 when it did not start). A run
    // still going is killed first. `extraEnvironment`: entries
    // ("NAME=value") set over the test's own; `extraArguments` follow the
    // script's.
    pid_t start(const std::string& steps, const std::vector<std::string>& extraEnvironment = {},
                const std::vector<std::string>& extraArguments = {}) {
        stop();
        ++runs_;
        if (!firstRun_ && !guideMarked_) markGuideSeen();
        std::ofstream(scriptPath()) << steps;
        const std::string executable = appExecutable();
        std::vector<std::string> arguments{executable,   "--headless", "--home",   appHome().string(),
                                           "--api-base", apiBase_,     "--script", scriptPath().string()};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        std::vector<std::string> environment = environmentWith(extraEnvironment);
        std::vector<char*> argv, envp;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        for (auto& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        if (fileSizeLimit_ || heldToFileModes_) {
            pid_ = forkRun(executable, argv.data(), envp.data());
        } else {
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, log().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
            pid_t pid = -1;
            int spawned = posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), envp.data());
            posix_spawn_file_actions_destroy(&actions);
            pid_ = spawned == 0 ? pid : -1;
        }
        status_.reset();
        return pid_;
    }

    // The exit code of the started run, or -1 when it ended otherwise (a
    // signal) or outlived the seconds (it is killed then).
    int waitForExit(double seconds) {
        if (!eventually([this] { return !running(); }, seconds)) {
            stop();
            return -1;
        }
        int status = status_.value_or(-1);
        return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The started run's process id (-1 when none started).
    pid_t pid() const { return pid_; }

    // Whether the started run is still going.
    bool running() {
        if (pid_ <= 0 || status_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == 0) return true;
        status_ = status;
        sayACrash(status);
        return false;
    }

    // Enough for a run ended from outside to exit: through the sanitizers'
    // leak check, half a minute and more on a loaded machine.
    static constexpr double kExitSeconds = 180;

    // SIGTERM, which a responsive application answers by ending with 0;
    // -1 when the run had already ended or did not end within the seconds.
    int terminate(double seconds) {
        if (!running()) return -1;
        kill(pid_, SIGTERM);
        return waitForExit(seconds);
    }

    // Waits (real time, at most the seconds) until the run's log holds the
    // text; false at once when the run ended without it.
    bool logShows(const std::string& text, double seconds) {
        bool shown = false;
        eventually(
            [&] {
                bool going = running();
                shown = logText().find(text) != std::string::npos;
                return shown || !going;
            },
            seconds);
        return shown;
    }

    std::string logText() const { return fnd::readFile(log()).value_or(""); }

private:
    static std::string appExecutable() {
        const char* chosen = std::getenv("QD_APP_EXECUTABLE");
        return chosen && *chosen ? chosen : QD_APP_EXECUTABLE;
    }

    std::filesystem::path log() const {
        const char* kept = std::getenv("QD_APP_LOGS");
        if (!kept || !*kept) return folder_ / "app.log";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "run";
        std::filesystem::create_directories(kept);
        return std::filesystem::path(kept) / (name + "." + std::to_string(runs_) + ".log");
    }

    // A run whose process is set up before the executable starts (file-size
    // limit, file modes), which posix_spawn cannot do: made by vfork, as
    // posix_spawn makes its own, since a sanitized test process maps so much
    // that a fork copying its page tables fails (ENOMEM) when the machine is
    // busy. Between vfork and exec the child makes system calls only and
    // touches none of the parent's memory. -1 when it did not start.
    pid_t forkRun(const std::string& executable, char** argv, char** envp) const {
        const std::string logFile = log().string();
        const std::optional<rlim_t> fileSizeLimit = fileSizeLimit_;
        const bool heldToFileModes = heldToFileModes_;
        pid_t pid = ::vfork();
        if (pid < 0) std::fprintf(stderr, "AppRun: the run did not start: %s\n", std::strerror(errno));
        if (pid != 0) return pid;
        int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0) ::_exit(127);
        if (fileSizeLimit) {
            rlimit limit{*fileSizeLimit, *fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
        }
        struct sigaction asAShellLeavesIt {};
        asAShellLeavesIt.sa_handler = SIG_DFL;
        ::sigaction(SIGXFSZ, &asAShellLeavesIt, nullptr);
        if (heldToFileModes && ::geteuid() == 0) {
            for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
                if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) ::_exit(127);
        }
        ::execve(executable.c_str(), argv, envp);
        ::_exit(127);
    }

    // Whether this process holds the capability in its effective set.
    static bool hasCapability(int capability) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("CapEff:", 0) != 0) continue;
            unsigned long long effective = 0;
            std::istringstream(line.substr(7)) >> std::hex >> effective;
            return (effective >> capability) & 1u;
        }
        return false;
    }

    // A run that crashed (a sanitizer's report aborts it) is said at once
    // with the end of its log, where the report is: a failure's message
    // printing the whole log may be cut before its end.
    void sayACrash(int status) const {
        if (!WIFSIGNALED(status)) return;
        const int signal = WTERMSIG(status);
        if (signal != SIGABRT && signal != SIGSEGV && signal != SIGBUS && signal != SIGILL && signal != SIGFPE &&
            signal != SIGTRAP)
            return;
        std::string text = logText();
        std::size_t from = text.size();
        for (int lines = 0; lines < 60 && from > 0; ++lines) {
            from = text.rfind('\n', from - 1);
            if (from == std::string::npos) from = 0;
        }
        std::fprintf(stderr, "AppRun: the run %d ended by signal %d (%s); the end of its log:\n%s\n", pid_, signal,
                     strsignal(signal), text.substr(from).c_str());
    }

    // Kills a run still going and reaps it.
    void stop() {
        if (running()) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            status_ = status;
        }
    }

    // The test's environment without a display (the run is headless), with
    // the entries given over it, the desktop's settings when asked for, and
    // the script's expects as patient as the test's own waits.
    std::vector<std::string> environmentWith(std::vector<std::string> extra) const {
        if (desktop_) extra.push_back("QD_SETTINGS=" + desktopSettings().string());
        auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=') + 1); };
        if (std::none_of(extra.begin(), extra.end(), [&](const auto& e) { return nameOf(e) == "QD_SCRIPT_PATIENCE="; }))
            extra.push_back("QD_SCRIPT_PATIENCE=" + std::to_string(patience()));
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            bool replaced = false;
            for (const auto& given : extra) replaced = replaced || nameOf(given) == nameOf(entry);
            if (!replaced && entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0)
                environment.push_back(entry);
        }
        environment.insert(environment.end(), extra.begin(), extra.end());
        return environment;
    }

    std::filesystem::path desktopSettings() const {
        std::filesystem::path settings = folder_ / "desktop-settings.json";
        std::ofstream(settings) << R"({"app": {"firstScreen": "YVRootViewController"}})";
        return settings;
    }

    // What leaving the first-run guide stores, in the application's own user defaults.
    // Once, before the first start that is no first run: the runs after it
    // find the store as the last run left it (a test that breaks or locks
    // the store between runs must not have it mended here).
    void markGuideSeen() {
        fnd::UserDefaults defaults(defaultsFile());
        defaults.setObject(fnd::Value(fnd::Dictionary{{"11", "11"}}), "isFirst");
        defaults.setObject("1", "guideSeen");
        defaults.synchronize();
        guideMarked_ = true;
    }

    std::filesystem::path folder_;
    std::string apiBase_;
    std::string home_ = "app";
    bool firstRun_ = false;
    bool guideMarked_ = false;
    bool desktop_ = false;
    std::optional<rlim_t> fileSizeLimit_;
    bool heldToFileModes_ = false;
    pid_t pid_ = -1;
    int runs_ = 0;               // runs started, which names a kept log
    std::optional<int> status_;  // the wait status once the run was reaped
};

}  // namespace qd::test
