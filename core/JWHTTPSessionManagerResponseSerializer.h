// Replies of the server's API as the callers get them: unchanged, except on
// the encrypted account paths, where the reply's "data" text is decrypted
// with the client's key, percent-decoded and parsed as JSON.
#pragma once

#include "core/JWHTTPSessionManagerResponseSerialization.h"
#include "platform/foundation/Object.h"

class JWHTTPSessionManagerResponseSerializer : public fnd::Object, public JWHTTPSessionManagerResponseSerialization {
public:
    // Nothing reads it.
    bool decryptEnabled = false;

    // The reply with "data" decrypted and parsed. A reply without "data", or
    // whose "data" is not text (an error object), passes unchanged. A text
    // that does not decrypt, percent-decode or parse gives nothing and an
    // error: the request fails rather than succeeding with nothing.
    fnd::Value decodeParametersByEncodedParameters(const fnd::Value& reply, std::string_view url,
                                                   net::ErrorPtr& error) const override;
    // The reply unchanged.
    fnd::Value decodeParametersByEncodedParameters(const fnd::Value& reply, net::ErrorPtr& error) const override;
};
