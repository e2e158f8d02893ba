/*
 * Checks the status first, then the content type, and when both pass hands the body on unchanged
 * as data.
 */
#include "platform/net/HTTPResponseSerializer.h"

#include "platform/foundation/Format.h"

namespace net {

ErrorPtr HTTPResponseSerializer::validateResponse(const HTTPResponse& response, const std::string& body) const {
    // Both errors carry statusCode; contentType is added only when the type is rejected.
    fnd::Dictionary info{{"failingURL", response.url}, {"statusCode", response.statusCode}};
    // Both bounds are inclusive. With the defaults, 299 passes, while 300 or 199 fails with -1011
    // and the code appended, as in "… (404)".
    if (response.statusCode < acceptableStatusMin || response.statusCode > acceptableStatusMax) {
        return std::make_shared<Error>(
            kResponseSerializationErrorDomain, urlerror::BadServerResponse,
            fnd::format("%@ (%ld)", Error::standardText(urlerror::BadServerResponse), response.statusCode), info);
    }
    std::string type = response.MIMEType();
    // A reply with no body and no Content-Type, such as a 204, passes even when a list of types is
    // set.
    bool emptyUntyped = type.empty() && body.empty();
    if (!acceptableContentTypes.empty() && !emptyUntyped && !acceptableContentTypes.contains(type)) {
        info.set("contentType", type);
        return std::make_shared<Error>(
            kResponseSerializationErrorDomain, urlerror::CannotDecodeContentData,
            fnd::format("%@ (%@)", Error::standardText(urlerror::CannotDecodeContentData), type), info);
    }
    return nullptr;
}

HTTPResponseSerializer::Reply HTTPResponseSerializer::responseObjectForResponse(const HTTPResponse& response,
                                                                                const std::string& body) const {
    if (ErrorPtr error = validateResponse(response, body)) return fnd::failure(error);
    // The body's bytes are copied into a Data value; nothing is decoded here.
    return fnd::Value(fnd::Data(body.begin(), body.end()));
}

}  // namespace net
