#include "platform/host/SdlLibrary.h"

#include <dlfcn.h>

namespace host {

namespace {

SdlLibrary library;

// The runtime's soname: what a distribution's SDL2 package installs, with or
// without the development files.
constexpr const char* kSoname = "libSDL2-2.0.so.0";

std::string lastLoaderError() {
    const char* text = dlerror();
    return text ? text : "unknown error";
}

bool bind(void* handle, std::string& error) {
    SdlLibrary loaded;
    bool complete = true;
#define QD_SDL_BIND(name)                                                               \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(dlsym(handle, "SDL_" #name)); \
    if (!loaded.name && complete) {                                                     \
        error = "SDL_" #name " missing: " + lastLoaderError();                          \
        complete = false;                                                               \
    }
    QD_SDL_FUNCTIONS(QD_SDL_BIND)
    QD_SDL_BIND(GetWindowWMInfo)
#undef QD_SDL_BIND
    if (complete) library = loaded;
    return complete;
}

}  // namespace

bool SdlLibrary::load(std::string& error) {
    static bool loaded = false;
    static std::string failure;
    if (!loaded && failure.empty()) {
        // Never closed: SDL keeps threads and the libraries it opened itself.
        void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) failure = lastLoaderError();
        else if (!bind(handle, failure)) dlclose(handle);
        else loaded = true;
    }
    error = failure;
    return loaded;
}

const SdlLibrary& sdl() { return library; }

}  // namespace host
