#include "platform/foundation/Sandbox.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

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

// Makes a file in the folder and removes it again: the one answer that holds
// for every reason a write may be refused (modes, a read-only mount, rights
// the process lacks), where the folder's modes alone would not tell.
std::error_code writeCheck(const std::filesystem::path& folder) {
    std::string probe = (folder / ".write-check-XXXXXX").string();
    int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return {errno, std::generic_category()};
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

}  // namespace

std::optional<UnwritableFolder> unwritableDataFolder() {
    for (const auto& folder : {documents(), library(), preferences()}) {
        if (auto reason = writeCheck(folder)) return UnwritableFolder{folder, reason};
    }
    return std::nullopt;
}

}  // namespace fnd::sandbox
