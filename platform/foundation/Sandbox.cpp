#include "platform/foundation/Sandbox.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

namespace fnd::sandbox {

namespace {

std::mutex gMutex;
struct Home {
    std::filesystem::path path;
    bool explicitlyChosen = false;
};
std::optional<Home> gHome;

// $<variable>, else ~/<fallback>, else the temporary folder; then our own folder in it.
std::filesystem::path xdgFolder(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value && *value) return std::filesystem::path(value) / "quorexdurel";
    if (const char* userHome = std::getenv("HOME"); userHome && *userHome)
        return std::filesystem::path(userHome) / fallback / "quorexdurel";
    return std::filesystem::temp_directory_path() / "quorexdurel";
}

Home defaultHome() {
    std::string configured = Settings::shared().string("app.home");
    if (!configured.empty()) return {configured, true};
    return {xdgFolder("XDG_DATA_HOME", ".local/share"), false};
}

Home currentHome() {
    std::lock_guard lock(gMutex);
    if (!gHome) gHome = defaultHome();
    return *gHome;
}

constexpr auto kOthersAccess = std::filesystem::perms::group_all | std::filesystem::perms::others_all;

// Takes the group's and others' access away and gives the owner nothing: a
// folder the person made read-only stays read-only.
void ownerOnly(const std::filesystem::path& folder) {
    std::error_code error;
    auto status = std::filesystem::status(folder, error);
    if (error || (status.permissions() & kOthersAccess) == std::filesystem::perms::none) return;
    std::filesystem::permissions(folder, kOthersAccess, std::filesystem::perm_options::remove, error);
}

// The folder, made if missing; one this call made is its owner's alone.
// Its parent is one of ours (made before through another of these) or a
// folder of the person's (an XDG root), which keeps its own rights.
std::filesystem::path ensured(std::filesystem::path folder) {
    std::error_code error;
    if (std::filesystem::create_directories(folder, error)) ownerOnly(folder);
    return folder;
}

}  // namespace

std::filesystem::path home() { return currentHome().path; }

void setHome(std::filesystem::path newHome) {
    std::lock_guard lock(gMutex);
    gHome = Home{std::move(newHome), true};
}

void resetHome() {
    std::lock_guard lock(gMutex);
    gHome.reset();
}

std::filesystem::path documents() { return ensured(ensured(home()) / "Documents"); }
std::filesystem::path library() { return ensured(ensured(home()) / "Library"); }
std::filesystem::path preferences() { return ensured(library() / "Preferences"); }
std::filesystem::path temporary() { return ensured(ensured(home()) / "tmp"); }

std::filesystem::path caches() {
    Home current = currentHome();
    return current.explicitlyChosen ? ensured(library() / "Caches") : ensured(xdgFolder("XDG_CACHE_HOME", ".cache"));
}

std::filesystem::path logs() {
    Home current = currentHome();
    return current.explicitlyChosen ? ensured(library() / "Logs")
                                    : ensured(xdgFolder("XDG_STATE_HOME", ".local/state"));
}

void restrictAccess() {
    Home current = currentHome();
    std::vector<std::filesystem::path> folders{current.path,
                                               current.path / "Documents",
                                               current.path / "Library",
                                               current.path / "Library" / "Preferences",
                                               current.path / "Library" / "Caches",
                                               current.path / "Library" / "Logs",
                                               current.path / "tmp"};
    if (!current.explicitlyChosen) {
        folders.push_back(xdgFolder("XDG_CACHE_HOME", ".cache"));
        folders.push_back(xdgFolder("XDG_STATE_HOME", ".local/state"));
    }
    for (const auto& folder : folders) {
        std::error_code error;
        if (std::filesystem::is_directory(folder, error)) ownerOnly(folder);
    }
}

namespace {

// The start of the check's file name, which six characters make unique: a
// name no store has.
constexpr const char* kProbePrefix = ".write-check-";

// What a check that a kill cut short left: its file, at most kProbeBytes.
void removeProbeLeftovers(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->path().filename().string().starts_with(kProbePrefix)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) log("sandbox: removed %@", it->path().string());
    }
}

std::error_code systemError(int number) { return {number, std::generic_category()}; }

// The room a process without privileges has on the folder's disk; the
// nearest folder above it that exists answers for a folder that could not
// be made (a full disk takes no new folder either). Unknown counts as room.
unsigned long long freeBytes(std::filesystem::path folder) {
    for (;;) {
        struct statvfs disk {};
        if (::statvfs(folder.c_str(), &disk) == 0)
            return static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
        if (errno != ENOENT || !folder.has_relative_path()) return ~0ull;
        folder = folder.parent_path();
    }
}

// What keeps the folder from taking what a store writes next, if anything:
// the free space first, then the file-size limit (a write past it would
// raise SIGXFSZ in a process that does not ignore it, as a test's does
// not), then a real write of kProbeBytes into a file made there and
// removed again, which answers for every other reason a write may be
// refused (modes, a read-only mount, rights the process lacks, a quota)
// where the folder's modes alone would not tell.
std::error_code writeCheck(const std::filesystem::path& folder) {
    if (freeBytes(folder) < kProbeBytes) return systemError(ENOSPC);
    rlimit fileSize{};
    if (::getrlimit(RLIMIT_FSIZE, &fileSize) == 0 && fileSize.rlim_cur != RLIM_INFINITY &&
        fileSize.rlim_cur < kProbeBytes)
        return systemError(EFBIG);
    std::string probe = (folder / kProbePrefix).string() + "XXXXXX";
    int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return systemError(errno);
    const std::vector<char> zeros(kProbeBytes, 0);
    std::error_code reason;
    for (std::size_t written = 0; written < zeros.size();) {
        ssize_t n = ::write(fd, zeros.data() + written, zeros.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reason = systemError(n < 0 ? errno : ENOSPC);
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // Some file systems say no room only when the file is closed.
    if (::close(fd) != 0 && !reason && errno != EINTR) reason = systemError(errno);
    ::unlink(probe.c_str());
    return reason;
}

}  // namespace

std::optional<UnwritableFolder> unwritableDataFolder() {
    const std::filesystem::path folders[] = {documents(), library(), preferences()};
    for (const auto& folder : folders) removeProbeLeftovers(folder);
    for (const auto& folder : folders) {
        if (auto reason = writeCheck(folder))
            return UnwritableFolder{folder, reason,
                                    writeRefusalOfSystemError(reason.value()).value_or(WriteRefusal::NotWritable)};
    }
    return std::nullopt;
}

}  // namespace fnd::sandbox
