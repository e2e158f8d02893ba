/*
 * Builds the client's own errors in its domain, each with a user-facing text chosen by its code,
 * and recognises the session-ended error.
 */
#include "core/JWHTTPSessionManagerError.h"

namespace jwerror {

namespace {
std::string textOf(long code) {
    switch (code) {
    case EncryptionFailed: return "请求数据加密失败";
    case DecryptionFailed: return "服务器数据无法解密";
    case SessionEnded: return "";
    // BadReply and any unknown code share the format-error text.
    default: return "服务器数据格式错误";
    }
}
}  // namespace

net::ErrorPtr make(long code, const std::string& reason) {
    fnd::Dictionary userInfo;
    // The reason goes into userInfo only when it is given.
    if (!reason.empty()) userInfo.set("reason", reason);
    return std::make_shared<net::Error>(kJWHTTPSessionManagerErrorDomain, code, textOf(code), std::move(userInfo));
}

bool isSessionEnded(const net::ErrorPtr& error) {
    // Both the code and the domain must match, so another domain's -3004 is not taken for a
    // session end.
    return error && error->code() == SessionEnded && error->domain() == kJWHTTPSessionManagerErrorDomain;
}

}  // namespace jwerror
