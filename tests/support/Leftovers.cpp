#include "tests/support/Leftovers.h"

#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

namespace qd::test::leftovers {

namespace {

std::vector<Probe>& probes() {
    static std::vector<Probe> all = {
        {"timers",
         [] {
             std::size_t count = fnd::RunLoop::main().timerCount();
             return count ? std::to_string(count) + " still scheduled on the main run loop" : std::string();
         },
         [] { fnd::RunLoop::main().reset(); }},
        {"observers",
         [] {
             std::size_t count = fnd::NotificationCenter::defaultCenter().observerCount();
             return count ? std::to_string(count) + " still registered with the default notification centre (alive)"
                          : std::string();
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

}  // namespace

bool add(Probe probe) {
    probes().push_back(std::move(probe));
    return true;
}

std::string findAndClear() {
    std::string found;
    for (const auto& probe : probes()) {
        std::string left = probe.find();
        if (left.empty()) continue;
        found += probe.name + ": " + left + "\n";
        probe.clear();
    }
    return found;
}

}  // namespace qd::test::leftovers
