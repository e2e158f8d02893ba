#include "platform/web/WebEngine.h"

#include <dlfcn.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include <filesystem>
#include <vector>

#include "platform/foundation/Log.h"

namespace web {

namespace {

constexpr const char* kModuleName = "libqd_webengine.so";
constexpr const char* kEntryName = "qd_web_engine_create";

// The engine's garbage collector stops its threads with a signal, SIGUSR1
// unless its environment names another, and installs its handler over any
// other: the application's background signal (SIGUSR1) would then land in
// the collector and crash the process. The collector gets a real-time
// signal of its own instead, named before the engine is loaded (it reads
// the setting once, as it starts); its web processes inherit it.
int collectorSignal() { return SIGRTMIN + 4; }

// Set while the library loads, before any thread runs (setenv is not safe
// beside another thread's getenv), so that every way to the engine has it.
[[maybe_unused]] const bool collectorSignalNamed = [] {
    return ::setenv("JSC_SIGNAL_FOR_GC", std::to_string(collectorSignal()).c_str(), 1) == 0;
}();

// Where the module may be: where the build put it, then wherever the loader
// finds it by name (the run path of the object holding this code: the
// executable's, which the installation points at its library folder).
std::vector<std::string> moduleCandidates() {
    std::vector<std::string> candidates;
#ifdef QD_WEB_ENGINE_MODULE
    if (std::filesystem::exists(QD_WEB_ENGINE_MODULE)) candidates.emplace_back(QD_WEB_ENGINE_MODULE);
#endif
    candidates.emplace_back(kModuleName);
    return candidates;
}

WebEngine* loadEngine() {
    for (const auto& path : moduleCandidates()) {
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            fnd::log("web: cannot open %s: %s", path, dlerror());
            continue;
        }
        auto create = reinterpret_cast<WebEngine* (*)()>(dlsym(module, kEntryName));
        WebEngine* engine = create ? create() : nullptr;
        if (engine) return engine;  // the module stays for the life of the process
        fnd::log("web: the engine in %s did not start", path);
        dlclose(module);
    }
    fnd::logLine("web: no browser engine module found");
    return nullptr;
}

bool& loaded() {
    static bool value = false;
    return value;
}

}  // namespace

WebEngine* WebEngine::shared() {
    static WebEngine* engine = [] {
        loaded() = true;
        return loadEngine();
    }();
    return engine;
}

bool WebEngine::isLoaded() { return loaded(); }

}  // namespace web
