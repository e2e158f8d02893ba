// The transport's cookie jar, shared by every session manager: cookies set
// by replies (Set-Cookie) go out again with the requests that match them,
// for the life of the process. Logout clears it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace net {

struct HTTPCookie {
    std::string domain;
    std::string path;
    bool secure = false;
    long long expires = 0;  // seconds since 1970; 0 for a session cookie
    std::string name;
    std::string value;

    // A line of libcurl's cookie list (the Netscape cookie file): domain,
    // subdomains, path, secure, expiry, name and value, separated by tabs;
    // an HttpOnly cookie's line starts with "#HttpOnly_", and a line of six
    // fields has an empty value. Nothing for a line of fewer.
    static std::optional<HTTPCookie> fromCookieListLine(std::string line);
};

class HTTPCookieStorage {
public:
    static HTTPCookieStorage& shared();

    std::vector<HTTPCookie> cookies() const;
    void deleteAllCookies();

private:
    HTTPCookieStorage() = default;
};

}  // namespace net
