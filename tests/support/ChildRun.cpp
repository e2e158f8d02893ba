#include "tests/support/ChildRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string_view>

extern char** environ;

namespace qd::test {

namespace {

std::string indented(std::istream& lines) {
    std::string text, line;
    while (std::getline(lines, line)) text += "    " + line + "\n";
    return text;
}

}  // namespace

ChildRun runCaseInChild(const std::string& suiteAndCase, const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> arguments{"/proc/self/exe", "--gtest_also_run_disabled_tests",
                                       "--gtest_filter=" + suiteAndCase};
    std::vector<std::string> environment = extraEnvironment;
    // Not the parent's report files: the child would write over them.
    for (char** entry = environ; *entry; ++entry) {
        std::string_view text(*entry);
        if (!text.starts_with("GTEST_") && !text.starts_with("TEST_PREMATURE_EXIT_FILE="))
            environment.emplace_back(text);
    }
    std::vector<char*> argv, envp;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::string outputPath = (std::filesystem::temp_directory_path() / "qd-child-XXXXXX").string();
    int output = mkstemp(outputPath.data());
    if (output < 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    ChildRun run;
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0 &&
        waitpid(child, &run.status, 0) != child) {
        run.status = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(output);
    std::ifstream written(outputPath);
    run.output = indented(written);
    std::filesystem::remove(outputPath);
    return run;
}

}  // namespace qd::test
