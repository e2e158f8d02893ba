#include "platform/foundation/Sandbox.h"

#include <cstdlib>
#include <mutex>
#include <optional>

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

std::filesystem::path ensured(std::filesystem::path folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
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

std::filesystem::path documents() { return ensured(home() / "Documents"); }
std::filesystem::path library() { return ensured(home() / "Library"); }
std::filesystem::path preferences() { return ensured(home() / "Library" / "Preferences"); }
std::filesystem::path temporary() { return ensured(home() / "tmp"); }

std::filesystem::path caches() {
    Home current = currentHome();
    return ensured(current.explicitlyChosen ? current.path / "Library" / "Caches"
                                            : xdgFolder("XDG_CACHE_HOME", ".cache"));
}

std::filesystem::path logs() {
    Home current = currentHome();
    return ensured(current.explicitlyChosen ? current.path / "Library" / "Logs"
                                            : xdgFolder("XDG_STATE_HOME", ".local/state"));
}

}  // namespace fnd::sandbox
