// For a scope, file modes hold the calling thread back even when the tests
// run as root: the capabilities that would override them (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH) leave the thread's effective set, and come back when
// the scope ends (they stay permitted). A folder made read-only then refuses
// this thread's writes, as it refuses a candidate's. Capabilities are the
// thread's own: work handed to other threads is not held back.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

namespace qd::test {

class FileModesHold {
public:
    FileModesHold() {
        if (::geteuid() != 0) {
            holds_ = true;
            return;
        }
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[capability / 32].effective &= ~(1u << (capability % 32));
        holds_ = ::syscall(SYS_capset, &header_, lowered) == 0;
        lowered_ = holds_;
    }
    ~FileModesHold() {
        if (lowered_) ::syscall(SYS_capset, &header_, saved_);
    }
    FileModesHold(const FileModesHold&) = delete;
    FileModesHold& operator=(const FileModesHold&) = delete;

    // False when the modes cannot be made to hold here.
    bool holds() const { return holds_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool holds_ = false;
    bool lowered_ = false;
};

// Makes a home and everything in it writable by its owner again, or read-only
// for everyone (as a candidate's chmod or a disk mounted read-only would).
inline void setWritable(const std::filesystem::path& home, bool writable) {
    using std::filesystem::perms;
    const auto bits = writable ? perms::owner_write : perms::owner_write | perms::group_write | perms::others_write;
    const auto option = writable ? std::filesystem::perm_options::add : std::filesystem::perm_options::remove;
    std::filesystem::permissions(home, bits, option);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
        std::filesystem::permissions(entry.path(), bits, option);
}

}  // namespace qd::test
