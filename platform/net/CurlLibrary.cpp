#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace net {

namespace {

CurlLibrary library;

// The runtime's soname, present with or without the development files.
constexpr const char* kSoname = "libcurl.so.4";

std::string lastLoaderError() {
    const char* text = dlerror();
    return text ? text : "unknown error";
}

bool bind(void* handle, std::string& error) {
    CurlLibrary loaded;
#define QD_CURL_BIND(name)                                                               \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(dlsym(handle, "curl_" #name)); \
    if (!loaded.name) {                                                                  \
        error = "curl_" #name " missing: " + lastLoaderError();                          \
        return false;                                                                    \
    }
    QD_CURL_FUNCTIONS(QD_CURL_BIND)
#undef QD_CURL_BIND
    library = loaded;
    return true;
}

}  // namespace

bool CurlLibrary::load(std::string& error) {
    static std::once_flag once;
    static bool loaded = false;
    static std::string failure;
    std::call_once(once, [] {
        // Never closed: curl's global state and the TLS library's live to the end.
        // Bound lazily: of the closure's many functions a run calls few.
        void* handle = dlopen(kSoname, RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            failure = lastLoaderError();
        } else if (!bind(handle, failure)) {
            dlclose(handle);
        } else if (CURLcode code = library.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
            failure = std::string("curl_global_init: ") + library.easy_strerror(code);
        } else {
            loaded = true;
        }
    });
    error = failure;
    return loaded;
}

const CurlLibrary& curl() { return library; }

}  // namespace net
