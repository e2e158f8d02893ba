// libsecret, opened when a session bus is there to ask rather than linked: a
// start then maps neither it nor libgcrypt, which only it needs, and a run
// without a desktop session (the tests, the start-up probe) never opens them.
//
// The functions are pointers of the same types as libsecret's own, named
// without the "secret_" prefix; libsecret() gives them once load() succeeded.
#pragma once

#include <libsecret/secret.h>

#include <string>

// clang-format off
#define QD_SECRET_FUNCTIONS(X)  \
    X(password_clear_sync)      \
    X(password_free)            \
    X(password_lookup_sync)     \
    X(password_store_sync)      \
    X(service_get_sync)
// clang-format on

namespace sec {

struct SecretLibrary {
    // Opens the library once; false (with why in `error`) when it cannot be
    // found or lacks a function. Any thread.
    static bool load(std::string& error);

#define QD_SECRET_POINTER(name) decltype(&::secret_##name) name = nullptr;
    QD_SECRET_FUNCTIONS(QD_SECRET_POINTER)
#undef QD_SECRET_POINTER
};

// The loaded library; only after load() returned true.
const SecretLibrary& libsecret();

}  // namespace sec
