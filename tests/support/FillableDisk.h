// A folder on a disk that can be filled: a small tmpfs mounted over it
// while this lives (unmounted at its end, whatever the case's verdict),
// where this process has the right to mount. Filled, it takes no byte more,
// as a candidate's full disk: a write fails with ENOSPC and the free space
// reads nothing. Without the right to mount, a case lowers a file-size
// limit instead: its own (FileSizeLimit.h, StoreFaults.h FileSizeCap), or
// a run's (`limitFileSizeOf`, to where the store's write-ahead log ends,
// where its next write begins, so that it fails as on a full disk).
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace qd::test {

class FillableDisk {
public:
    // `size` as tmpfs reads it ("4m").
    explicit FillableDisk(std::filesystem::path folder, const std::string& size = "4m") : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        const std::string options = "size=" + size + ",mode=0700";
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~FillableDisk() {
        // Detached even while a run that a failed assertion left still holds a file there.
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    FillableDisk(const FillableDisk&) = delete;
    FillableDisk& operator=(const FillableDisk&) = delete;

    bool isTmpfs() const { return mounted_; }

    // The tmpfs filled to its last page. Empty when done, else what went wrong.
    std::string fill() const {
        if (!mounted_) return "no tmpfs mounted at " + folder_.string();
        int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return std::strerror(errno);
        const std::vector<char> block(64 * 1024, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {}
        const int error = errno;
        ::close(fd);
        return error == ENOSPC ? std::string() : std::strerror(error);
    }
    // The tmpfs's room given back: what fill() wrote removed.
    void empty() const {
        std::error_code error;
        std::filesystem::remove(filler(), error);
    }

    // The disk takes no more from a run: the tmpfs filled, or the run's
    // file-size limit lowered to the length of the write-ahead log. Empty
    // when done, else what went wrong.
    std::string fill(pid_t run, const std::filesystem::path& writeAheadLog) const {
        return mounted_ ? fill() : limitFileSizeOf(run, writeAheadLog);
    }

    static std::string limitFileSizeOf(pid_t run, const std::filesystem::path& writeAheadLog) {
        std::error_code error;
        const auto length = std::filesystem::file_size(writeAheadLog, error);
        if (error || length == 0) return "no write-ahead log at " + writeAheadLog.string();
        return limitFileSizeOf(run, length);
    }
    // The run's file-size limit lowered to `bytes` (0: no byte more).
    static std::string limitFileSizeOf(pid_t run, rlim_t bytes) {
        rlimit before{};
        if (::prlimit(run, RLIMIT_FSIZE, nullptr, &before) != 0) return std::strerror(errno);
        const rlimit lowered{bytes, before.rlim_max};
        if (::prlimit(run, RLIMIT_FSIZE, &lowered, nullptr) != 0) return std::strerror(errno);
        return {};
    }

private:
    std::filesystem::path filler() const { return folder_ / "filler"; }

    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace qd::test
