// A case of the running test program, run again in a process of its own, for
// what only shows when a process exits. The case is a disabled one (so that
// the program's own runs leave it out) and exits by itself with a code the
// parent expects: a child that ran nothing exits 0, one that failed an
// assertion or a sanitizer check 1 (a leak 23).
#pragma once

#include <string>
#include <vector>

namespace qd::test {

struct ChildRun {
    int status = -1;     // as waitpid gives it; -1: the child did not start
    std::string output;  // what it wrote, both streams, each line indented
};

// Runs "Suite.DISABLED_Case" of this program with the entries ("NAME=value")
// added to the environment. Its output is kept apart from the parent's, whose
// lines the batch runner reads.
ChildRun runCaseInChild(const std::string& suiteAndCase, const std::vector<std::string>& extraEnvironment);

}  // namespace qd::test
