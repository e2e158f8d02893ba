// The transport's cookie jar, shared by every session manager: cookies set
// by replies (Set-Cookie) go out again with the requests that match them,
// for the life of the process. Logout clears it.
#pragma once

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
