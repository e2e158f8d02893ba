// libcurl, opened when the transport first needs it instead of being linked:
// a start then maps neither it nor the two dozen libraries only it pulls in
// (GnuTLS, Kerberos, LDAP, SSH, RTMP, IDN...), which the first frame never
// uses. The transport's worker opens it, beside the UI thread's start; URL
// texts are read by our own code for the plain ones (platform/net/PlainURL.h)
// and by curl's parser for the rest.
//
// The functions are pointers of the same types as curl's own, named without
// the "curl_" prefix; curl() gives them once load() has succeeded.
#pragma once

#include <curl/curl.h>

#include <string>

// clang-format off
#define QD_CURL_FUNCTIONS(X) \
    X(easy_cleanup)          \
    X(easy_getinfo)          \
    X(easy_init)             \
    X(easy_option_by_id)     \
    X(easy_setopt)           \
    X(easy_strerror)         \
    X(free)                  \
    X(global_init)           \
    X(mime_addpart)          \
    X(mime_data)             \
    X(mime_filename)         \
    X(mime_free)             \
    X(mime_init)             \
    X(mime_name)             \
    X(mime_type)             \
    X(multi_add_handle)      \
    X(multi_cleanup)         \
    X(multi_info_read)       \
    X(multi_init)            \
    X(multi_perform)         \
    X(multi_poll)            \
    X(multi_remove_handle)   \
    X(multi_strerror)        \
    X(multi_wakeup)          \
    X(share_cleanup)         \
    X(share_init)            \
    X(share_setopt)          \
    X(slist_append)          \
    X(slist_free_all)        \
    X(url)                   \
    X(url_cleanup)           \
    X(url_get)               \
    X(url_set)
// clang-format on

namespace net {

struct CurlLibrary {
    // Opens the library once and calls curl_global_init; false (with why in
    // `error`) when it cannot be found or lacks a function. Any thread.
    static bool load(std::string& error);

#define QD_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
    QD_CURL_FUNCTIONS(QD_CURL_POINTER)
#undef QD_CURL_POINTER
};

// The loaded library; only after load() returned true.
const CurlLibrary& curl();

}  // namespace net
