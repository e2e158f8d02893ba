#include "platform/foundation/BrokenStores.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"

namespace fnd::brokenstores {

namespace {

constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};
// Names tried after the dated one before giving up: a fresh store broken again within the second.
constexpr int kMostTries = 100;

struct Record {
    std::mutex mutex;
    std::set<std::filesystem::path> noted;
    std::vector<std::filesystem::path> untold;
};

Record& record() {
    static Record shared;
    return shared;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return file.string() + suffix;
}

bool isThere(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool nameIsTaken(const std::filesystem::path& name) {
    if (isThere(name)) return true;
    return std::any_of(std::begin(kJournals), std::end(kJournals),
                       [&](const char* journal) { return isThere(withSuffix(name, journal)); });
}

// "<file>.broken-YYYYMMDD-HHMMSS", or the first of its numbered forms not taken.
Result<std::filesystem::path, std::error_code> freeName(const std::filesystem::path& file) {
    DateFormatter stamp("yyyyMMdd-HHmmss");
    stamp.setLocale("en_US_POSIX");
    const std::string dated = file.string() + ".broken-" + stamp.stringFromDate(Date::now());
    for (int n = 1; n <= kMostTries; ++n) {
        std::filesystem::path name = n == 1 ? dated : dated + "-" + std::to_string(n);
        if (!nameIsTaken(name)) return name;
    }
    return failure(std::make_error_code(std::errc::file_exists));
}

void note(const std::filesystem::path& file) {
    {
        auto& shared = record();
        std::lock_guard lock(shared.mutex);
        if (!shared.noted.insert(file).second) return;
        shared.untold.push_back(file);
    }
    dispatchAsyncMain([file] {
        NotificationCenter::defaultCenter().post(kStoreSetAsideNotification, nullptr, Value(file.string()));
    });
}

}  // namespace

Result<std::filesystem::path, std::error_code> setAside(const std::filesystem::path& file) {
    auto name = freeName(file);
    if (!name) return name;
    bool journalMoved = false;
    for (const char* journal : kJournals) {
        const auto from = withSuffix(file, journal);
        if (!isThere(from)) continue;
        std::error_code error;
        std::filesystem::rename(from, withSuffix(*name, journal), error);
        if (error) return failure(error);
        journalMoved = true;
    }
    // A main file already gone beside its journals leaves only them to move.
    if (!journalMoved || isThere(file)) {
        std::error_code error;
        std::filesystem::rename(file, *name, error);
        if (error) return failure(error);
    }
    log("store: %@ could not be read as a database; kept as %@", file.string(), name->filename().string());
    note(file);
    return name;
}

std::vector<std::filesystem::path> takeUntold() {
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

}  // namespace fnd::brokenstores
