/*
 * Builds a readable message naming the first option libcurl refused on an easy handle.
 */
#include "platform/net/CurlOptions.h"

namespace net {

fnd::Result<void, std::string> CurlOptions::result() const {
    if (refusal_.empty()) return {};
    return fnd::failure(refusal_);
}

std::string CurlOptions::refused(CURLoption option, CURLcode code) {
    const curl_easyoption* known = curl().easy_option_by_id(option);
    // Uses curl's option table for the name; an id missing there is shown by its number instead.
    std::string name = known ? std::string("CURLOPT_") + known->name : "option " + std::to_string(option);
    return "libcurl refused " + name + ": " + curl().easy_strerror(code);
}

}  // namespace net
