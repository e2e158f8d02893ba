// A reply's header lines as libcurl hands them over, and its Set-Cookie
// fields through libcurl's cookie engine into the cookie jar's list, which
// the web pages take their cookies from. Any bytes give fields without
// surrounding blanks, a content type in lower case without parameters, and
// cookies read from every line of the jar's list, never a crash.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/CurlLibrary.h"
#include "platform/net/HTTPCookieStorage.h"
#include "platform/net/HTTPResponse.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool trimmed(std::string_view text) { return text.empty() || (!isBlank(text.front()) && !isBlank(text.back())); }

// The jar's lines after the Set-Cookie values went into a fresh cookie engine.
void throughTheCookieEngine(const net::HTTPResponse& response) {
    static const bool loaded = [] {
        std::string error;
        return net::CurlLibrary::load(error);
    }();
    if (!loaded) return;
    const auto& curl = net::curl();
    CURL* easy = curl.easy_init();
    if (!easy) return;
    // The reply's address: cookies without a domain of their own belong to it.
    curl.easy_setopt(easy, CURLOPT_URL, "https://api.example.cn/qxapp_server/up5/user/login");
    curl.easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    for (const auto& value : response.headers.all("Set-Cookie")) {
        const std::string line = "Set-Cookie: " + value;
        curl.easy_setopt(easy, CURLOPT_COOKIELIST, line.c_str());
    }
    curl_slist* list = nullptr;
    if (curl.easy_getinfo(easy, CURLINFO_COOKIELIST, &list) == CURLE_OK) {
        for (curl_slist* item = list; item; item = item->next) {
            if (!net::HTTPCookie::fromCookieListLine(item->data)) __builtin_trap();  // a cookie lost
        }
        curl.slist_free_all(list);
    }
    curl.easy_cleanup(easy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    net::HTTPResponse response;
    // libcurl hands over one line at a time, its line end included.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(at, end - at);
        response.readHeaderLine(line);
        // Any line may be one of the jar's too.
        (void)net::HTTPCookie::fromCookieListLine(std::string(line));
        at = end;
    }
    for (const auto& [name, value] : response.headers.fields()) {
        if (name.find(':') != std::string::npos || !trimmed(name) || !trimmed(value)) __builtin_trap();
    }
    const std::string type = response.MIMEType();
    if (type.find(';') != std::string::npos || !trimmed(type)) __builtin_trap();
    for (char c : type)
        if (std::isupper(static_cast<unsigned char>(c))) __builtin_trap();
    throughTheCookieEngine(response);
    return 0;
}
