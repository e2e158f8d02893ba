/*
 * Reads the cookie jar on each call by parsing the transport's cookie-list lines into HTTPCookie
 * values, and clears the jar through the transport. The storage keeps no state of its own.
 */
#include "platform/net/HTTPCookieStorage.h"

#include <sstream>

#include "platform/net/Transport.h"

namespace net {

std::optional<HTTPCookie> HTTPCookie::fromCookieListLine(std::string line) {
    constexpr std::string_view httpOnly = "#HttpOnly_";
    if (line.starts_with(httpOnly)) line.erase(0, httpOnly.size());
    std::vector<std::string> fields;
    std::istringstream stream(line);
    // getline does not yield an empty field after a final tab, so a line ending in a tab right
    // after the name has six fields.
    for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
    if (fields.size() == 6) fields.emplace_back();  // an empty value
    if (fields.size() < 7) return std::nullopt;
    HTTPCookie cookie;
    cookie.domain = fields[0];
    cookie.path = fields[2];
    cookie.secure = fields[3] == "TRUE";
    // atoll gives 0 for an expiry that is not numeric, and 0 reads as a session cookie.
    cookie.expires = std::atoll(fields[4].c_str());
    cookie.name = fields[5];
    cookie.value = fields[6];
    return cookie;
}

HTTPCookieStorage& HTTPCookieStorage::shared() {
    static HTTPCookieStorage storage;
    return storage;
}

std::vector<HTTPCookie> HTTPCookieStorage::cookies() const {
    std::vector<HTTPCookie> result;
    for (const auto& line : Transport::shared().cookieLines()) {
        if (auto cookie = HTTPCookie::fromCookieListLine(line)) result.push_back(*cookie);
    }
    return result;
}

void HTTPCookieStorage::deleteAllCookies() { Transport::shared().clearCookies(); }

}  // namespace net
