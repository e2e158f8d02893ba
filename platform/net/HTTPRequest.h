// A request as it was handed to the transport: what a data task keeps as its
// original request.
#pragma once

#include <string>
#include <vector>

#include "platform/net/HTTPHeaders.h"
#include "platform/net/MultipartFormData.h"

namespace net {

struct HTTPRequest {
    std::string method = "GET";
    std::string url;  // absolute, resolved
    HTTPHeaders headers;
    std::string body;  // a form-encoded body; empty for GET and multipart
    std::vector<MultipartPart> multipartParts;
    bool isMultipart = false;
    double timeoutInterval = 60.0;  // seconds for the whole transfer
};

}  // namespace net
