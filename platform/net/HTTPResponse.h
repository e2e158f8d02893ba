// The HTTP reply of a finished transfer: status, header fields and the URL
// it came from after redirects.
#pragma once

#include <string>
#include <string_view>

#include "platform/net/HTTPHeaders.h"

namespace net {

struct HTTPResponse {
    std::string url;
    long statusCode = 0;
    HTTPHeaders headers;

    // The content type without parameters, in lower case: "application/json"
    // for "Application/JSON; charset=utf-8"; empty when none was sent.
    std::string MIMEType() const;

    // One header line as libcurl hands it over, line end included: a status
    // line ("HTTP/…") starts the fields again, as each reply after an interim
    // 100 or a redirect brings its own; "Name: value" adds a field, both
    // without surrounding blanks; anything else is left out.
    void readHeaderLine(std::string_view line);
};

}  // namespace net
