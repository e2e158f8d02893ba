// Turns a finished transfer's reply into the value handed to the success
// block, or into an error. This base serializer checks the status (200-299 by
// default) and, when it has a list of acceptable content types, the content
// type; its value is the body as raw data.
//
// Serializers run on the transport's worker thread. Configure one before
// handing it to a session manager and leave it unchanged afterwards (set a
// new one instead).
#pragma once

#include <set>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/net/Error.h"
#include "platform/net/HTTPResponse.h"

namespace net {

class HTTPResponseSerializer : public fnd::Object {
public:
    long acceptableStatusMin = 200;
    long acceptableStatusMax = 299;
    // Lower-case MIME types; empty accepts any.
    std::set<std::string> acceptableContentTypes;

    // The reply value, or nil with `error` set.
    virtual fnd::Value responseObjectForResponse(const HTTPResponse& response, const std::string& body,
                                                 ErrorPtr& error) const;

protected:
    // Nothing when status and content type are acceptable. An empty reply
    // without a content type is let through.
    ErrorPtr validateResponse(const HTTPResponse& response, const std::string& body) const;
};

}  // namespace net
