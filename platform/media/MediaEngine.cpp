#include "platform/media/MediaEngine.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"

namespace media {

namespace {

constexpr const char* kModuleName = "libqd_mediaengine.so";
constexpr const char* kEntryName = "qd_media_engine_create";

// Where the module may be: where the build put it, then wherever the loader
// finds it by name (the run path of the object holding this code: the
// executable's, which the installation points at its library folder).
std::vector<std::string> moduleCandidates() {
    std::vector<std::string> candidates;
#ifdef QD_MEDIA_ENGINE_MODULE
    if (std::filesystem::exists(QD_MEDIA_ENGINE_MODULE)) candidates.emplace_back(QD_MEDIA_ENGINE_MODULE);
#endif
    candidates.emplace_back(kModuleName);
    return candidates;
}

MediaEngine* loadEngine() {
    for (const auto& path : moduleCandidates()) {
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            fnd::log("media: cannot open %s: %s", path, dlerror());
            continue;
        }
        auto create = reinterpret_cast<MediaEngine* (*)()>(dlsym(module, kEntryName));
        MediaEngine* engine = create ? create() : nullptr;
        if (engine) return engine;  // the module stays for the life of the process
        fnd::log("media: the engine in %s did not start", path);
        dlclose(module);
    }
    fnd::logLine("media: no decoding module found");
    return nullptr;
}

bool& loaded() {
    static bool value = false;
    return value;
}

}  // namespace

MediaEngine* MediaEngine::shared() {
    static MediaEngine* engine = [] {
        loaded() = true;
        return loadEngine();
    }();
    return engine;
}

bool MediaEngine::isLoaded() { return loaded(); }

}  // namespace media
