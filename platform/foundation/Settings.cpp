#include "platform/foundation/Settings.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

namespace fnd {

namespace {

std::vector<std::string_view> splitKey(std::string_view key) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= key.size()) {
        std::size_t dot = key.find('.', start);
        if (dot == std::string_view::npos) dot = key.size();
        parts.push_back(key.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

// What a reader of a key counts on: a list (the plain-http hosts), a group
// of keys, or one value (a text, a number, a switch, which read as each
// other by the value's rules).
enum class Shape { List, Group, Single };

Shape shapeOf(const Value& value) {
    if (value.isArray()) return Shape::List;
    if (value.isDictionary()) return Shape::Group;
    return Shape::Single;
}

const char* nameOf(Shape shape) {
    switch (shape) {
    case Shape::List: return "a list";
    case Shape::Group: return "a group of keys";
    case Shape::Single: return "a single value";
    }
    return "";
}

// Lays the file's values over the target's key by key. A value of another
// shape than the one it would replace is read by nobody as meant (a text
// where the plain-http hosts' list is expected would refuse every such
// request, -1022): it is warned about and the value below stays.
void mergeInto(Value& target, const Value& overlay, const std::string& prefix, const std::filesystem::path& file) {
    for (const auto& [key, value] : overlay.dictionary()) {
        const Value& below = target[key];
        const std::string name = prefix.empty() ? key : prefix + "." + key;
        if (!below.isNil() && shapeOf(below) != shapeOf(value)) {
            logWarning("settings: \"%@\" in %@ is %@, not %@; the default is kept", name, file.string(),
                       nameOf(shapeOf(value)), nameOf(shapeOf(below)));
        } else if (value.isDictionary() && below.isDictionary()) {
            Value merged = below;
            mergeInto(merged, value, name, file);
            target.mutableDictionary().set(key, std::move(merged));
        } else {
            target.mutableDictionary().set(key, value);
        }
    }
}

void setPath(Value& node, const std::vector<std::string_view>& parts, std::size_t i, Value value) {
    std::string key(parts[i]);
    if (i + 1 == parts.size()) {
        node.mutableDictionary().set(key, std::move(value));
        return;
    }
    Value child = node[key];
    setPath(child, parts, i + 1, std::move(value));
    node.mutableDictionary().set(key, std::move(child));
}

// Worker threads read settings (a chat engine checks its host on its own
// thread) while the main thread may set a value or read the files again
// (between a process's test cases). One lock, never destroyed for the same
// reason as the settings; a plain one, since a lookup may build the
// dictionary's index.
std::mutex& rootLock() {
    static auto* lock = new std::mutex();
    return *lock;
}

// Lays the JSON file over `target`. False when it cannot be read or is no object.
bool mergeFile(Value& target, const std::filesystem::path& file) {
    auto text = readFile(file);
    if (!text) return false;
    Value overlay = json::parse(*text);
    if (!overlay.isDictionary()) return false;
    mergeInto(target, overlay, "", file);
    return true;
}

std::filesystem::path localSettingsFile() {
    if (const char* path = std::getenv("QD_SETTINGS"); path && *path) return path;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "quorexdurel" / "settings.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "quorexdurel" / "settings.json";
    return {};
}

}  // namespace

Settings& Settings::shared() {
    // Worker threads and exit handlers read settings up to the process's
    // last instant (a chat engine checks its host while the exit winds it
    // down), so they are never destroyed.
    static Settings* settings = new Settings();
    return *settings;
}

Settings::Settings() { reload(); }

void Settings::reload() {
    // Made apart and put in place at once: a reader meanwhile sees the old values.
    Value fresh(Dictionary{});
    if (auto defaults = Bundle::main().pathForResource("settings", "json")) mergeFile(fresh, *defaults);
    auto local = localSettingsFile();
    std::error_code error;
    if (!local.empty() && std::filesystem::exists(local, error) && !mergeFile(fresh, local))
        log("settings: %@ is not a JSON object; ignored", local.string());
    std::lock_guard lock(rootLock());
    root_ = std::move(fresh);
}

bool Settings::merge(const std::filesystem::path& file) {
    // Merged outside the lock: a warning on the way is logged, and logging may read settings.
    Value merged;
    {
        std::lock_guard lock(rootLock());
        merged = root_;
    }
    if (!mergeFile(merged, file)) return false;
    std::lock_guard lock(rootLock());
    root_ = std::move(merged);
    return true;
}

Value Settings::value(std::string_view key) const {
    std::lock_guard lock(rootLock());
    const Value* node = &root_;
    for (auto part : splitKey(key)) {
        node = &(*node)[part];
        if (node->isNil()) return {};
    }
    return node->isNull() ? Value() : *node;
}

std::string Settings::string(std::string_view key, std::string_view fallback) const {
    Value v = value(key);
    return v.isNil() ? std::string(fallback) : v.stringValue();
}

long long Settings::integer(std::string_view key, long long fallback) const {
    Value v = value(key);
    return v.isNil() ? fallback : v.integerValue();
}

bool Settings::boolean(std::string_view key, bool fallback) const {
    Value v = value(key);
    return v.isNil() ? fallback : v.boolValue();
}

void Settings::set(std::string_view key, Value value) {
    std::lock_guard lock(rootLock());
    setPath(root_, splitKey(key), 0, std::move(value));
}

}  // namespace fnd
