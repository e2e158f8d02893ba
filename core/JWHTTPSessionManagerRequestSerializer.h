// The request body of the server's API: the one form field "data" holding
// the parameters' JSON text, or, for the encrypted account paths, Base64 of
// that text encrypted in RSA blocks to the server's key.
#pragma once

#include "core/JWHTTPSessionManagerRequestSerialization.h"
#include "platform/foundation/Object.h"

class JWHTTPSessionManagerRequestSerializer : public fnd::Object, public JWHTTPSessionManagerRequestSerialization {
public:
    // Nothing reads it.
    bool encryptEnabled = false;

    // {"data": Base64 of the encrypted JSON text}; {"data": ""} without
    // parameters. When encryption fails (no key, a failing block) nothing,
    // and `error` says so: an encrypted path is never sent in clear or empty.
    fnd::Value encodeParametersByDecodedParameters(const fnd::Value& parameters, std::string_view url,
                                                   net::ErrorPtr& error) const override;
    // {"data": the JSON text}; "{}" without parameters or when they have no JSON form.
    fnd::Value encodeParametersByDecodedParameters(const fnd::Value& parameters, net::ErrorPtr& error) const override;
};
