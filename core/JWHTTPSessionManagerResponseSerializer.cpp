/*
 * Reads API replies for the client. The URL overload replaces a text "data" with the JSON it
 * decrypts to and keeps every other key. The other overload passes replies through untouched. On
 * failure, either overload returns nil and sets the error, so the client fails the request.
 */
#include "core/JWHTTPSessionManagerResponseSerializer.h"

#include "core/JWHTTPSessionManagerError.h"
#include "core/QXRSAEncryptor.h"
#include "core/QXSimpleAPI.h"
#include "platform/security/PercentEncoding.h"

fnd::Value JWHTTPSessionManagerResponseSerializer::decodeParametersByEncodedParameters(const fnd::Value& reply,
                                                                                       std::string_view,
                                                                                       net::ErrorPtr& error) const {
    const fnd::Value& data = reply["data"];
    // A missing or non-text "data", such as an error object, leaves the reply exactly as received.
    if (!data.isText()) return reply;
    auto plain = QXRSAEncryptor::withApplicationKeys()->rsaDecryptString(data.text());
    if (!plain) {
        error = jwerror::make(jwerror::DecryptionFailed, "the reply data does not decrypt");
        return {};
    }
    // The decrypted text is percent-encoded JSON, so it is unescaped before parsing.
    auto json = sec::percentDecode(*plain);
    fnd::Value parsed = json ? QXSimpleAPI::jsonConvertObject(*json) : fnd::Value();
    // A parse result of nil counts as failure, whichever of the two steps produced it.
    if (parsed.isNil()) {
        error = jwerror::make(jwerror::DecryptionFailed,
                              json ? "the decrypted data is not JSON" : "the decrypted data is not percent-encoded");
        return {};
    }
    // The reply is copied so that respCode and the other keys stay beside the parsed "data".
    fnd::Value decoded = reply;
    decoded.mutableDictionary().set("data", std::move(parsed));
    return decoded;
}

fnd::Value JWHTTPSessionManagerResponseSerializer::decodeParametersByEncodedParameters(const fnd::Value& reply,
                                                                                       net::ErrorPtr&) const {
    // Never sets `error`.
    return reply;
}
