// Internal to the transport (it includes curl): sets options on an easy
// handle and keeps the first one libcurl refused, so that a transfer never
// runs with curl's default in place of what was asked (no time-out instead of
// the request's, no certificate check instead of a strict one).
#pragma once

#include "platform/net/CurlLibrary.h"

#include <string>

#include "platform/foundation/Result.h"

namespace net {

class CurlOptions {
public:
    explicit CurlOptions(CURL* easy) : easy_(easy) {}

    // Sets the option unless an earlier one was refused.
    template <class V>
    CurlOptions& set(CURLoption option, V value) {
        if (!refusal_.empty()) return *this;
        if (CURLcode code = curl().easy_setopt(easy_, option, value); code != CURLE_OK)
            refusal_ = refused(option, code);
        return *this;
    }

    // Success, or which option was refused and why.
    [[nodiscard]] fnd::Result<void, std::string> result() const;

    // "libcurl refused CURLOPT_TIMEOUT_MS: <curl's text>".
    static std::string refused(CURLoption option, CURLcode code);

private:
    CURL* easy_;
    std::string refusal_;
};

}  // namespace net
