// The transfer engine under every session manager: one worker thread that
// drives a libcurl multi handle. Transfers are queued from any thread; the
// worker reports each finished one through its callback, on the worker
// thread (the session manager hands results on to the UI thread). All
// transfers share one cookie jar, so a Set-Cookie of one reply is sent with
// the following requests to that site, as the system's cookie storage does.
//
// Security: https is verified against the system's certificate store (peer
// and host name); redirects are followed only to https.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Error.h"
#include "platform/net/HTTPRequest.h"
#include "platform/net/HTTPResponse.h"

namespace net {

struct TransferResult {
    std::optional<HTTPResponse> response;  // set whenever a reply arrived
    std::string body;
    ErrorPtr error;  // a transport error; nothing when a reply arrived
};

class Transport {
public:
    using Done = std::function<void(TransferResult)>;

    static Transport& shared();
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    // Starts a transfer; `done` runs once on the worker thread unless the
    // transfer is cancelled first. Any thread.
    void start(std::uint64_t identifier, HTTPRequest request, Done done);
    // Drops the transfer without calling its `done`. Any thread.
    void cancel(std::uint64_t identifier);

    // The cookie jar, in the Netscape cookie-file line format. Wait for the worker.
    std::vector<std::string> cookieLines();
    void clearCookies();

private:
    Transport();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace net
