// How the HTTP client turns a caller's parameters into the body fields it
// posts. Exchangeable: the client holds one through this interface.
#pragma once

#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/net/Error.h"

class JWHTTPSessionManagerRequestSerialization {
public:
    virtual ~JWHTTPSessionManagerRequestSerialization() = default;

    // The body fields of a request to one path. Nil, with `error` set, when
    // the parameters cannot be encoded; the request must then not be sent.
    virtual fnd::Value encodeParametersByDecodedParameters(const fnd::Value& parameters, std::string_view url,
                                                           net::ErrorPtr& error) const = 0;
    // The plain body fields of any request.
    virtual fnd::Value encodeParametersByDecodedParameters(const fnd::Value& parameters,
                                                           net::ErrorPtr& error) const = 0;
};
