// The JSON reply serializer: accepts status 200-299 with a JSON content type
// (application/json, text/json, text/javascript), parses the body into an
// fnd::Value and, by default, removes every dictionary key whose value is a
// JSON null, at every depth (dictionaries inside arrays too; array elements
// themselves stay). An empty body gives nil without an error.
#pragma once

#include "platform/net/HTTPResponseSerializer.h"

namespace net {

class JSONResponseSerializer : public HTTPResponseSerializer {
public:
    JSONResponseSerializer();

    bool removesKeysWithNullValues = true;

    Reply responseObjectForResponse(const HTTPResponse& response, const std::string& body) const override;

    // The value with null-valued keys removed at every depth.
    static fnd::Value removingKeysWithNullValues(const fnd::Value& value);
};

}  // namespace net
