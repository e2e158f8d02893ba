// A case of the running test program, run again in a process of its own, for
// what only shows when a process exits or is killed. The case is a disabled
// one (so that the program's own runs leave it out). The child is a new
// program image, never a fork of the test process: a batch's earlier cases
// leave threads behind (the web engine's, the network's), and a fork taken
// while one of them holds a lock leaves that lock held in the child forever.
// A child that runs to its end exits by itself with a code the parent
// expects: 0 when it ran nothing, 1 when it failed an assertion or a
// sanitizer check (23 for a leak).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace qd::test {

struct ChildRun {
    int status = -1;     // as waitpid gives it; -1: the child did not start
    std::string output;  // what it wrote, both streams, each line indented
};

// The descriptor under which a child finds the pipe end it was given.
constexpr int kChildReportsDescriptor = 3;

// A child running "Suite.DISABLED_Case" of this program. Its output is kept
// apart from the parent's, whose lines the batch runner reads. One left
// unfinished is killed and waited for when it goes.
class ChildCase {
public:
    // Starts the case with the entries ("NAME=value") added to the
    // environment and, when reports is a descriptor, that descriptor as
    // kChildReportsDescriptor of the child.
    static ChildCase start(const std::string& suiteAndCase, const std::vector<std::string>& extraEnvironment,
                           int reports = -1);

    ChildCase(ChildCase&& other) noexcept;
    ChildCase& operator=(ChildCase&&) = delete;
    ~ChildCase();

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Waits for the child's end and gives how it ended and what it wrote.
    ChildRun finish();

private:
    ChildCase() = default;
    pid_t pid_ = -1;
    std::string outputPath_;
};

// Runs the case to its end (see ChildCase::start).
ChildRun runCaseInChild(const std::string& suiteAndCase, const std::vector<std::string>& extraEnvironment);

}  // namespace qd::test
