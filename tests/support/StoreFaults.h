// Faults of a store file for the tests of what a store does with them: a
// file that is no database (random bytes), one cut short (a copy broken
// off), pages overwritten in the middle, and a disk that takes no more
// (FileSizeCap); and what a kill leaves of a store in write-ahead-log mode
// (copyAsAKillLeavesIt), and a store that cannot be written at all
// (CannotBeWritten). Each is real: the bytes on disk, the write that fails.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/WriteRefusal.h"
#include "tests/support/FileModesHold.h"

namespace qd::test {

inline std::string randomBytes(std::size_t size, unsigned seed = 20261215) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// The file's bytes ("" when there is no file).
inline std::string bytesOf(const std::filesystem::path& file) { return fnd::readFile(file).value_or(""); }

// Keeps the first `size` bytes of the file.
inline void cutShort(const std::filesystem::path& file, std::uintmax_t size) {
    std::filesystem::resize_file(file, size);
}

// Writes random bytes over `count` pages of 4096 bytes from page `first` (from 0).
inline void overwritePages(const std::filesystem::path& file, std::size_t first, std::size_t count) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(static_cast<std::streamoff>(first * 4096));
    stream << randomBytes(count * 4096);
}

// What a kill leaves of a store in write-ahead-log mode whose connection is
// still open: its file, log and shared memory as they are now, copied to
// `to` (the last commits are in the log only); `withSharedMemory` false
// leaves the shared-memory file out, as one removed by hand would be.
inline void copyAsAKillLeavesIt(const std::filesystem::path& from, const std::filesystem::path& to,
                                bool withSharedMemory = true) {
    for (std::string suffix : {"", "-wal", "-shm"}) {
        if (suffix == "-shm" && !withSharedMemory) continue;
        std::filesystem::copy_file(from.string() + suffix, to.string() + suffix,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

namespace detail {
inline std::vector<std::string> namesBeside(const std::filesystem::path& file, bool marks) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(file.filename().string() + ".broken-") && name.ends_with(".untold") == marks)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace detail

// The files kept aside for `file`: beside it, named "<name>.broken-…", sorted.
inline std::vector<std::string> keptAside(const std::filesystem::path& file) {
    return detail::namesBeside(file, false);
}

// The marks of the copies of `file` that the candidate has not been told of
// yet ("<copy>.untold"), sorted.
inline std::vector<std::string> untoldMarks(const std::filesystem::path& file) {
    return detail::namesBeside(file, true);
}

// A disk that takes no more, while it lives: every write of this process
// past `bytes` into a file fails (EFBIG; SIGXFSZ is ignored meanwhile), as
// a write to a full disk fails. The limit and the signal's handling come back
// at its end.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &handler_);
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit capped = before_;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() {
        setrlimit(RLIMIT_FSIZE, &before_);
        sigaction(SIGXFSZ, &handler_, nullptr);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit before_{};
    struct sigaction handler_ = {};
};

// A store that cannot be written, while it lives: its folder and all in it
// made read-only, the calling thread held to file modes even as root
// (NotWritable); or the disk full for the whole process, no byte more (NoRoom).
class CannotBeWritten {
public:
    CannotBeWritten(fnd::WriteRefusal why, std::filesystem::path folder) : folder_(std::move(folder)) {
        if (why == fnd::WriteRefusal::NoRoom) {
            full_.emplace(0);
            return;
        }
        hold_.emplace();
        setWritable(folder_, false);
    }
    ~CannotBeWritten() {
        hold_.reset();
        if (!full_) setWritable(folder_, true);
    }
    CannotBeWritten(const CannotBeWritten&) = delete;
    CannotBeWritten& operator=(const CannotBeWritten&) = delete;
    // False when file modes cannot hold this thread back here.
    bool holds() const { return full_ || hold_->holds(); }

private:
    std::filesystem::path folder_;
    std::optional<FileModesHold> hold_;
    std::optional<FileSizeCap> full_;
};

// The stores that cannot be written that a store must still read whole:
// why, whether a kill left the last commits in the log (else the store was
// closed, and they are in the file), and whether the log's shared memory
// is still beside it (a backup restored without it, a cleaner that removed
// it): then nothing can make it again in a folder that takes no file.
struct UnwritableStoreCase {
    const char* name;
    fnd::WriteRefusal why;
    bool leftByAKill;
    bool withSharedMemory = true;
};
inline constexpr UnwritableStoreCase kUnwritableStoreCases[] = {
    {"a read-only folder, closed", fnd::WriteRefusal::NotWritable, false},
    {"a read-only folder, left by a kill", fnd::WriteRefusal::NotWritable, true},
    {"a read-only folder, left by a kill, its shared memory gone", fnd::WriteRefusal::NotWritable, true, false},
    {"a full disk, closed", fnd::WriteRefusal::NoRoom, false},
    {"a full disk, left by a kill", fnd::WriteRefusal::NoRoom, true},
    {"a full disk, left by a kill, its shared memory gone", fnd::WriteRefusal::NoRoom, true, false},
};

}  // namespace qd::test
