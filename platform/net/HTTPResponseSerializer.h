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
#include "platform/foundation/Result.h"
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

    using Reply = fnd::Result<fnd::Value, ErrorPtr>;

    // The reply value, or the error that rejects the reply.
    virtual Reply responseObjectForResponse(const HTTPResponse& response, const std::string& body) const;

protected:
    // Nothing when status and content type are acceptable. An empty reply
    // without a content type is let through.
    [[nodiscard]] ErrorPtr validateResponse(const HTTPResponse& response, const std::string& body) const;
};

}  // namespace net
