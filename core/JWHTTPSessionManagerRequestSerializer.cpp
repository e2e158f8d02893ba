/*
 * Makes the body fields of API requests. Both overloads put one text under "data": the parameters'
 * JSON text, either encrypted or left as is.
 */
#include "core/JWHTTPSessionManagerRequestSerializer.h"

#include "core/JWHTTPSessionManagerError.h"
#include "core/QXRSAEncryptor.h"
#include "core/QXSimpleAPI.h"

namespace {
// Builds the only body shape these serializers make: a dictionary holding a single "data" text.
fnd::Value dataField(std::string text) { return fnd::Value(fnd::Dictionary{{"data", std::move(text)}}); }
}  // namespace

fnd::Value JWHTTPSessionManagerRequestSerializer::encodeParametersByDecodedParameters(const fnd::Value& parameters,
                                                                                      std::string_view,
                                                                                      net::ErrorPtr& error) const {
    // Parameters with no JSON form are encrypted as the empty text; the URL is not used.
    std::string json = QXSimpleAPI::objectConvertJson(parameters).value_or("");
    auto cipher = QXRSAEncryptor::withApplicationKeys()->rsaEncryptString(json);
    // A failed encryption returns nil and sets the error, which makes the client fail the request
    // without sending it.
    if (!cipher) {
        error = jwerror::make(jwerror::EncryptionFailed, "the request body could not be encrypted");
        return {};
    }
    return dataField(std::move(*cipher));
}

fnd::Value JWHTTPSessionManagerRequestSerializer::encodeParametersByDecodedParameters(const fnd::Value& parameters,
                                                                                      net::ErrorPtr&) const {
    // The plain form never sets `error`; its fallback is "{}", whereas the encrypted form falls
    // back to "".
    return dataField(QXSimpleAPI::objectConvertJson(parameters).value_or("{}"));
}
