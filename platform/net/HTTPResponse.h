// The HTTP reply of a finished transfer: status, header fields and the URL
// it came from after redirects.
#pragma once

#include <string>

#include "platform/net/HTTPHeaders.h"

namespace net {

struct HTTPResponse {
    std::string url;
    long statusCode = 0;
    HTTPHeaders headers;

    // The content type without parameters, in lower case: "application/json"
    // for "Application/JSON; charset=utf-8"; empty when none was sent.
    std::string MIMEType() const;
};

}  // namespace net
