// The application's own folders, all under one home folder: Documents,
// Library/Caches, Library/Preferences and tmp. The home is the setting
// "app.home", else $XDG_DATA_HOME/quorexdurel (~/.local/share/quorexdurel).
// Tests give each case a fresh temporary home.
#pragma once

#include <filesystem>

namespace fnd::sandbox {

std::filesystem::path home();
void setHome(std::filesystem::path home);

// Each is created when first asked for.
std::filesystem::path documents();
std::filesystem::path library();
std::filesystem::path caches();
std::filesystem::path preferences();
std::filesystem::path temporary();

}  // namespace fnd::sandbox
