// How the HTTP client turns a parsed reply into the reply its callers get.
// Exchangeable: the client holds one through this interface.
#pragma once

#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/net/Error.h"

class JWHTTPSessionManagerResponseSerialization {
public:
    virtual ~JWHTTPSessionManagerResponseSerialization() = default;

    // The reply of a request to one path. Nil, with `error` set, when the
    // reply cannot be read; the request then fails.
    virtual fnd::Value decodeParametersByEncodedParameters(const fnd::Value& reply, std::string_view url,
                                                           net::ErrorPtr& error) const = 0;
    // Any reply as the callers get it.
    virtual fnd::Value decodeParametersByEncodedParameters(const fnd::Value& reply, net::ErrorPtr& error) const = 0;
};
