// Process-wide state a test case must not leave behind. Cases of a test
// program share one process (cmake/QDTestBatches.cmake), so a timer, an
// observer, a window or a user-defaults store left by one case would reach
// the cases after it: an order dependence that running each case alone
// would hide. After every case (its fixture torn down and destroyed) each
// probe looks; what it finds fails that case, by name, and is cleared so that
// the next case starts clean.
#pragma once

#include <functional>
#include <string>

namespace qd::test::leftovers {

struct Probe {
    std::string name;
    // What is left, described for the failure message; empty when nothing is.
    std::function<std::string()> find;
    // Takes away what is left.
    std::function<void()> clear;
};

// Probes register from static initialisers; the foundation's own (timers,
// observers, user defaults) are always there.
bool add(Probe probe);
// What a process's exit let go of when every case had a process of its own
// (a launched application's delegate, say): done after each case before any
// probe looks, so that what it held is not counted as left behind.
bool addRelease(std::function<void()> release);
// Every probe's finding, one line each; empty when nothing is left (and clears what was).
std::string findAndClear();

}  // namespace qd::test::leftovers
