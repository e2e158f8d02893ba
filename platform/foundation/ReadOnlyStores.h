// The run's record of the stores opened for reading only because they could
// not be written (StoreReading.h), and why, from which the application
// tells the candidate at launch that nothing new can be kept. Each file is
// noted once a run; `takeUntold` hands each noted store out once. Any
// thread may note a store.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/foundation/WriteRefusal.h"

namespace fnd::readonlystores {

struct Store {
    std::filesystem::path file;
    WriteRefusal why;
    // Whether what the file holds was read: false for a store that had to
    // start empty (its file could not be read at all: a folder in its
    // place, a file this user may not read), whose earlier content the
    // candidate does not see.
    bool readWhole = true;
};

// Notes the store; whether it was not noted before this run.
bool note(const std::filesystem::path& file, WriteRefusal why, bool readWhole = true);

// The stores noted and not handed out yet, in the order they were noted.
std::vector<Store> takeUntold();

// Forgets every store noted (between tests).
void forget();

}  // namespace fnd::readonlystores
