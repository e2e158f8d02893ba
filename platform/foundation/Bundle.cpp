/*
 * Finds the resource folder and indexes every regular file under it by file name, keeping the
 * shallowest of equal names; Info.json is read as a dictionary. The folder is QD_RESOURCES when
 * set, else the installed share folder beside the executable, else the source folder. load()
 * rebuilds the index and the info, at construction and on setResourcesPath, and pathForResource
 * looks names up in that index.
 */
#include "platform/foundation/Bundle.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Json.h"

namespace fnd {

namespace {

std::filesystem::path executableFolder() {
    std::error_code error;
    // /proc/self/exe names the running executable; when it cannot be read, the folder is an empty
    // path.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path defaultResources() {
    if (const char* env = std::getenv("QD_RESOURCES"); env && *env) return env;
    std::error_code error;
    auto installed = executableFolder() / ".." / "share" / "quorexdurel" / "resources";
    if (std::filesystem::is_directory(installed, error)) return installed.lexically_normal();
    return QD_SOURCE_RESOURCES_DIR;
}

}  // namespace

struct Bundle::Index {
    // file name -> path, the shallowest first
    std::map<std::string, std::filesystem::path, std::less<>> files;
};

Bundle& Bundle::main() {
    // Found from any thread until the process ends, as the settings are.
    static Bundle* bundle = new Bundle();
    return *bundle;
}

Bundle::Bundle() : root_(defaultResources()) { load(); }

void Bundle::setResourcesPath(std::filesystem::path root) {
    root_ = std::move(root);
    load();
}

void Bundle::load() {
    auto index = std::make_shared<Index>();
    std::vector<std::pair<int, std::filesystem::path>> found;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error)) found.emplace_back(it.depth(), it->path());
    }
    // Pairs sort by depth first, and emplace keeps the first of equal names, so "a.png" at the top
    // wins over one in a subfolder; at equal depth, the smaller path wins.
    std::sort(found.begin(), found.end());
    for (const auto& [depth, path] : found) index->files.emplace(path.filename().string(), path);
    index_ = std::move(index);

    // Without Info.json, or when it does not parse to a dictionary, the info stays an empty
    // dictionary.
    info_ = Value(Dictionary{});
    if (auto text = readFile(root_ / "Info.json")) {
        Value parsed = json::parse(*text);
        if (parsed.isDictionary()) info_ = std::move(parsed);
    }
}

std::optional<std::filesystem::path> Bundle::pathForResource(std::string_view name, std::string_view type) const {
    std::string fileName(name);
    // "icon" with type "png" looks up "icon.png", and an empty type looks up the name alone; only
    // the file name counts, never its folder.
    if (!type.empty()) fileName.append(1, '.').append(type);
    auto it = index_->files.find(fileName);
    if (it == index_->files.end()) return std::nullopt;
    return it->second;
}

}  // namespace fnd
