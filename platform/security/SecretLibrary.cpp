/*
 * Opens libsecret at run time and binds its functions by name into one shared table, which stays
 * all null unless every function was found.
 */
#include "platform/security/SecretLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace sec {

namespace {

SecretLibrary library;

// The runtime's soname, present with or without the development files.
constexpr const char* kSoname = "libsecret-1.so.0";

std::string lastLoaderError() {
    const char* text = dlerror();
    return text ? text : "unknown error";
}

bool bind(void* handle, std::string& error) {
    SecretLibrary loaded;
// Each function is looked up as secret_ plus its name; the first one missing stops binding with
// the loader's message.
#define QD_SECRET_BIND(name)                                                               \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(dlsym(handle, "secret_" #name)); \
    if (!loaded.name) {                                                                    \
        error = "secret_" #name " missing: " + lastLoaderError();                          \
        return false;                                                                      \
    }
    QD_SECRET_FUNCTIONS(QD_SECRET_BIND)
#undef QD_SECRET_BIND
    library = loaded;
    return true;
}

}  // namespace

bool SecretLibrary::load(std::string& error) {
    static std::once_flag once;
    static bool opened = false;
    static std::string failure;
    // The first call decides; later calls return the same result and failure text without trying
    // again.
    std::call_once(once, [] {
        // Never closed: libsecret registers GLib types, which cannot be unloaded.
        void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) failure = lastLoaderError();
        else if (!bind(handle, failure)) dlclose(handle);
        else opened = true;
    });
    error = failure;
    return opened;
}

const SecretLibrary& libsecret() { return library; }

}  // namespace sec
