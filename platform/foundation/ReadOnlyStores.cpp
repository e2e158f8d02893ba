/*
 * Keeps one process-wide record behind a mutex. note adds a file to the set of noted paths and
 * queues it as untold only on its first insertion; takeUntold empties that queue, and forget
 * clears both.
 */
#include "platform/foundation/ReadOnlyStores.h"

#include <mutex>
#include <set>
#include <utility>

namespace fnd::readonlystores {

namespace {

struct Record {
    std::mutex mutex;
    std::set<std::filesystem::path> noted;
    std::vector<Store> untold;
};

Record& record() {
    static Record shared;
    return shared;
}

}  // namespace

bool note(const std::filesystem::path& file, WriteRefusal why, bool readWhole) {
    auto& shared = record();
    std::lock_guard lock(shared.mutex);
    // A file noted before keeps its first reason and state; a later note returns false and queues
    // nothing.
    if (!shared.noted.insert(file).second) return false;
    shared.untold.push_back({file, why, readWhole});
    return true;
}

std::vector<Store> takeUntold() {
    auto& shared = record();
    std::lock_guard lock(shared.mutex);
    return std::exchange(shared.untold, {});
}

void forget() {
    auto& shared = record();
    std::lock_guard lock(shared.mutex);
    shared.noted.clear();
    shared.untold.clear();
}

}  // namespace fnd::readonlystores
