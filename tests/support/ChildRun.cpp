/*
 * Runs one case of this program again in a child process. start builds the arguments:
 * /proc/self/exe with a filter that also runs disabled cases. It builds the environment and sends
 * stdout and stderr to one temporary file. When given a reports descriptor, start places it at
 * kChildReportsDescriptor, then spawns. finish waits and reads the file back, indented. The
 * destructor kills and reaps a child that was not finished and removes the file. runCaseInChild
 * chains start and finish.
 */
#include "tests/support/ChildRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

// The parent's environment, copied entry by entry in childEnvironment.
extern char** environ;

namespace qd::test {

namespace {

std::string indented(std::istream& lines) {
    std::string text, line;
    while (std::getline(lines, line)) text += "    " + line + "\n";
    return text;
}

std::vector<std::string> childEnvironment(const std::vector<std::string>& extraEnvironment) {
    // The extra entries come first, then the parent's entries that pass the filter.
    std::vector<std::string> environment = extraEnvironment;
    // Not the parent's report files: the child would write over them.
    for (char** entry = environ; *entry; ++entry) {
        std::string_view text(*entry);
        if (!text.starts_with("GTEST_") && !text.starts_with("TEST_PREMATURE_EXIT_FILE="))
            environment.emplace_back(text);
    }
    return environment;
}

// The pointers point into `texts`, so `texts` must outlive the result and must not change size.
// The closing nullptr ends the list for posix_spawn.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildCase ChildCase::start(const std::string& suiteAndCase, const std::vector<std::string>& extraEnvironment,
                           int reports) {
    std::vector<std::string> arguments{"/proc/self/exe", "--gtest_also_run_disabled_tests",
                                       "--gtest_filter=" + suiteAndCase};
    std::vector<std::string> environment = childEnvironment(extraEnvironment);
    std::vector<char*> argv = pointersTo(arguments), envp = pointersTo(environment);

    ChildCase child;
    child.outputPath_ = (std::filesystem::temp_directory_path() / "qd-child-XXXXXX").string();
    // mkstemp replaces the XXXXXX in place, so it writes into the member string's own buffer.
    int output = mkstemp(child.outputPath_.data());
    if (output < 0) {
        // With no output file, the path is cleared so that finish and the destructor touch no
        // file; pid_ stays -1 and started() is false.
        child.outputPath_.clear();
        return child;
    }
    // A copy above the low descriptors, so that putting it in place never
    // lands on itself (a dup2 onto itself would keep close-on-exec set).
    int reportsCopy = reports >= 0 ? fcntl(reports, F_DUPFD_CLOEXEC, kChildReportsDescriptor + 1) : -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    if (reportsCopy >= 0) posix_spawn_file_actions_adddup2(&actions, reportsCopy, kChildReportsDescriptor);
    pid_t pid = -1;
    // If spawning fails, pid_ stays -1 and finish reports status -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) child.pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The child holds its own dup2'd descriptors, so the parent's copies close here.
    if (reportsCopy >= 0) close(reportsCopy);
    close(output);
    return child;
}

ChildCase::ChildCase(ChildCase&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), outputPath_(std::exchange(other.outputPath_, {})) {}

ChildCase::~ChildCase() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        // Waiting reaps the killed child so it does not stay a zombie.
        waitpid(pid_, nullptr, 0);
    }
    if (!outputPath_.empty()) {
        std::error_code error;
        std::filesystem::remove(outputPath_, error);
    }
}

ChildRun ChildCase::finish() {
    ChildRun run;
    // If waitpid fails, status is -1. pid_ is reset either way so the destructor kills nothing;
    // the file is still removed there.
    if (pid_ > 0 && waitpid(pid_, &run.status, 0) != pid_) run.status = -1;
    pid_ = -1;
    if (!outputPath_.empty()) {
        std::ifstream written(outputPath_);
        run.output = indented(written);
    }
    return run;
}

ChildRun runCaseInChild(const std::string& suiteAndCase, const std::vector<std::string>& extraEnvironment) {
    return ChildCase::start(suiteAndCase, extraEnvironment).finish();
}

}  // namespace qd::test
