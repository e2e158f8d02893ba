#include "platform/foundation/Sandbox.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include "platform/foundation/Settings.h"

namespace fnd::sandbox {

namespace {

std::mutex gMutex;
std::optional<std::filesystem::path> gHome;

std::filesystem::path defaultHome() {
    std::string configured = Settings::shared().string("app.home");
    if (!configured.empty()) return configured;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "quorexdurel";
    if (const char* userHome = std::getenv("HOME"); userHome && *userHome)
        return std::filesystem::path(userHome) / ".local" / "share" / "quorexdurel";
    return std::filesystem::temp_directory_path() / "quorexdurel";
}

std::filesystem::path ensured(std::filesystem::path folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

}  // namespace

std::filesystem::path home() {
    std::lock_guard lock(gMutex);
    if (!gHome) gHome = defaultHome();
    return *gHome;
}

void setHome(std::filesystem::path newHome) {
    std::lock_guard lock(gMutex);
    gHome = std::move(newHome);
}

std::filesystem::path documents() { return ensured(home() / "Documents"); }
std::filesystem::path library() { return ensured(home() / "Library"); }
std::filesystem::path caches() { return ensured(home() / "Library" / "Caches"); }
std::filesystem::path preferences() { return ensured(home() / "Library" / "Preferences"); }
std::filesystem::path temporary() { return ensured(home() / "tmp"); }

}  // namespace fnd::sandbox
