/*
 * Keeps the probes and releases of process-wide leftovers. The probe list is built on first use
 * with the foundation's three probes: timers, notification observers and the standard user
 * defaults. add and addRelease append to the lists. findAndClear first runs every release, then
 * asks each probe what is left. Only probes that found something are cleared, and their findings
 * are returned one line each.
 */
#include "tests/support/Leftovers.h"

#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

namespace qd::test::leftovers {

namespace {

std::vector<Probe>& probes() {
    // A function-local static is built on first call, so registrations from other files' static
    // initialisers never meet an unbuilt list.
    static std::vector<Probe> all = {
        {"timers",
         [] {
             std::size_t count = fnd::RunLoop::main().timerCount();
             return count ? std::to_string(count) + " still scheduled on the main run loop" : std::string();
         },
         [] { fnd::RunLoop::main().reset(); }},
        {"observers",
         [] {
             auto alive = fnd::NotificationCenter::defaultCenter().liveObservers();
             if (alive.empty()) return std::string();
             std::string names;
             for (const auto& observer : alive) names += (names.empty() ? "" : ", ") + observer;
             return std::to_string(alive.size()) + " still registered with the default notification centre (" + names +
                    ")";
         },
         [] { fnd::NotificationCenter::defaultCenter().reset(); }},
        {"user defaults",
         [] {
             return fnd::UserDefaults::hasStandard() ? std::string("the standard store is still loaded")
                                                     : std::string();
         },
         [] { fnd::UserDefaults::resetStandard(); }},
    };
    return all;
}

std::vector<std::function<void()>>& releases() {
    static std::vector<std::function<void()>> all;
    return all;
}

}  // namespace

// Returning true lets a caller register by initialising a namespace-scope bool.
bool addRelease(std::function<void()> release) {
    releases().push_back(std::move(release));
    return true;
}

bool add(Probe probe) {
    probes().push_back(std::move(probe));
    return true;
}

std::string findAndClear() {
    // Releases are kept after they run, so they run again after every case.
    for (const auto& release : releases()) release();
    std::string found;
    for (const auto& probe : probes()) {
        std::string left = probe.find();
        if (left.empty()) continue;
        found += probe.name + ": " + left + "\n";
        // Only a probe that found something is cleared.
        probe.clear();
    }
    return found;
}

}  // namespace qd::test::leftovers
