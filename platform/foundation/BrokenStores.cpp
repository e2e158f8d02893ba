/*
 * Moves unreadable store files aside under free dated names. One process-wide record, guarded by
 * its mutex, keeps which stores were set aside, which copies still carry an untold mark and which
 * files were already recalled. setAside marks the copy, renames the journals and then the main
 * file, and notes it; recallUntold finds marks left by earlier runs and notes their copies the
 * same way. note queues each store once a run for takeUntold and posts the notification, and told
 * removes the marks of the copies noted for the files it is given.
 */
#include "platform/foundation/BrokenStores.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"

namespace fnd::brokenstores {

namespace {

// The journals move in this order, and nameIsTaken checks the same three suffixes, so a copy's
// journals never land on existing files.
constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};
constexpr std::string_view kUntoldMark = ".untold";
// Names tried after the dated one before giving up: a fresh store broken again within the second.
constexpr int kMostTries = 100;

struct Record {
    std::mutex mutex;
    // The stores noted this run (each told once a run) and those not handed out yet.
    std::set<std::filesystem::path> noted;
    std::vector<std::filesystem::path> untold;
    // Every copy noted this run, and those of each store whose marks wait for `told`.
    std::set<std::filesystem::path> copies;
    std::map<std::filesystem::path, std::vector<std::filesystem::path>> marked;
    std::set<std::filesystem::path> recalled;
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
    // symlink_status counts a dangling link as there too, and an error reads as not there.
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
    // The POSIX locale keeps the stamp in the fixed digits the pattern asks for, whatever the
    // device's settings.
    stamp.setLocale("en_US_POSIX");
    const std::string dated = file.string() + ".broken-" + stamp.stringFromDate(Date::now());
    for (int n = 1; n <= kMostTries; ++n) {
        // The first try is the dated name itself, and later ones append "-2" up to "-100"; when
        // all 100 are taken, the result is a file_exists error.
        std::filesystem::path name = n == 1 ? dated : dated + "-" + std::to_string(n);
        if (!nameIsTaken(name)) return name;
    }
    return failure(std::make_error_code(std::errc::file_exists));
}

std::filesystem::path markOf(const std::filesystem::path& copy) { return withSuffix(copy, std::string(kUntoldMark)); }

// An empty file: it only has to outlive a kill, so it is not synced.
void mark(const std::filesystem::path& copy) {
    // Without O_TRUNC an existing mark is left as it is; the file is only opened and closed.
    const int fd = ::open(markOf(copy).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        log("store: %@ could not be marked untold; a run ended before the word will not say it",
            copy.filename().string());
        return;
    }
    ::close(fd);
}

void unmark(const std::filesystem::path& copy) {
    std::error_code error;
    std::filesystem::remove(markOf(copy), error);
    if (error) log("store: the mark of %@ stays (%@)", copy.filename().string(), error.message());
}

void note(const std::filesystem::path& file, const std::filesystem::path& copy) {
    {
        auto& shared = record();
        std::lock_guard lock(shared.mutex);
        shared.copies.insert(copy);
        shared.marked[file].push_back(copy);
        // The copy is recorded on every call, but a store already noted this run stops here, so it
        // is queued and announced only once.
        if (!shared.noted.insert(file).second) return;
        shared.untold.push_back(file);
    }
    // The notification is posted after the lock is released, on the main queue, with the store's
    // path as its value.
    dispatchAsyncMain([file] {
        NotificationCenter::defaultCenter().post(kStoreSetAsideNotification, nullptr, Value(file.string()));
    });
}

}  // namespace

Result<std::filesystem::path, std::error_code> setAside(const std::filesystem::path& file) {
    auto name = freeName(file);
    if (!name) return name;
    // Marked before anything moves: a kill then leaves at worst a mark without its copy, never a copy unmarked.
    mark(*name);
    // Each failure after the mark removes the mark again, so no mark stays for a copy that was
    // never moved.
    auto failed = [&](std::error_code error) -> Result<std::filesystem::path, std::error_code> {
        unmark(*name);
        return failure(error);
    };
    bool journalMoved = false;
    for (const char* journal : kJournals) {
        const auto from = withSuffix(file, journal);
        if (!isThere(from)) continue;
        std::error_code error;
        std::filesystem::rename(from, withSuffix(*name, journal), error);
        if (error) return failed(error);
        journalMoved = true;
    }
    // A main file already gone beside its journals leaves only them to move.
    if (!journalMoved || isThere(file)) {
        std::error_code error;
        std::filesystem::rename(file, *name, error);
        if (error) return failed(error);
    }
    log("store: %@ could not be read; kept as %@", file.string(), name->filename().string());
    note(file, *name);
    return name;
}

void recallUntold(const std::filesystem::path& file) {
    {
        auto& shared = record();
        std::lock_guard lock(shared.mutex);
        // insert answers false for a file already recalled, so later calls for it return here.
        if (!shared.recalled.insert(file).second) return;
    }
    const std::string copyPrefix = file.filename().string() + ".broken-";
    std::vector<std::filesystem::path> copies;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(copyPrefix) || !name.ends_with(kUntoldMark)) continue;
        const auto copy = file.parent_path() / name.substr(0, name.size() - kUntoldMark.size());
        // A copy counts as there when its name or any of its journal forms exists, since the
        // journals move before the main file.
        if (nameIsTaken(copy)) copies.push_back(copy);
        else unmark(copy);  // the run that marked it ended before it moved anything
    }
    // Dated names sort as they were made.
    std::sort(copies.begin(), copies.end());
    for (const auto& copy : copies) {
        {
            auto& shared = record();
            std::lock_guard lock(shared.mutex);
            // Copies already noted this run, by setAside or an earlier recall, are skipped, so
            // none is told twice.
            if (shared.copies.count(copy)) continue;
        }
        log("store: %@ was kept as %@ by an earlier run that did not get to say so", file.string(),
            copy.filename().string());
        note(file, copy);
    }
}

std::vector<std::filesystem::path> takeUntold() {
    auto& shared = record();
    std::lock_guard lock(shared.mutex);
    return std::exchange(shared.untold, {});
}

void told(const std::vector<std::filesystem::path>& files) {
    std::vector<std::pair<std::filesystem::path, std::vector<std::filesystem::path>>> toldOf;
    {
        auto& shared = record();
        std::lock_guard lock(shared.mutex);
        for (const auto& file : files) {
            auto copies = shared.marked.find(file);
            // A file with no marks waiting is skipped. The entry is erased, so a second call for
            // the same file does nothing.
            if (copies == shared.marked.end()) continue;
            toldOf.emplace_back(file, std::move(copies->second));
            shared.marked.erase(copies);
        }
    }
    for (const auto& [file, copies] : toldOf) {
        // The marks are removed outside the lock, once the record no longer holds them.
        for (const auto& copy : copies) unmark(copy);
        log("store: the candidate was told that %@ could not be read", file.filename().string());
    }
}

void forget() {
    auto& shared = record();
    std::lock_guard lock(shared.mutex);
    shared.noted.clear();
    shared.untold.clear();
    shared.copies.clear();
    shared.marked.clear();
    shared.recalled.clear();
}

}  // namespace fnd::brokenstores
