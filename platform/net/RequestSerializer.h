// Builds requests: the header fields set on the serializer stay until they
// are set again or removed (every request carries them), the time-out
// applies to every request made afterwards, and parameters become a
// form-encoded UTF-8 body (POST), a query (GET) or the plain fields of a
// multipart body. What belongs to one request only (its own header fields,
// its time-out) comes with that request as RequestOptions and leaves the
// serializer unchanged.
#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/net/HTTPRequest.h"
#include "platform/net/RequestOptions.h"

namespace net {

class RequestSerializer : public fnd::Object {
public:
    RequestSerializer();

    // Sets a persistent header; nil removes it. A value that holds a line
    // break or a NUL would smuggle header lines into the request: it is
    // refused (logged by name only) and the header removed.
    void setValue(const fnd::Value& value, std::string_view field);
    std::optional<std::string> valueForHTTPHeaderField(std::string_view field) const;
    const HTTPHeaders& HTTPRequestHeaders() const { return headers_; }

    // Seconds a whole transfer may take; 60 by default.
    double timeoutInterval = 60.0;

    // POST: form-encoded body; GET: the parameters appended as the query.
    [[nodiscard]] virtual HTTPRequest requestWithMethod(std::string_view method, std::string_view url,
                                                        const fnd::Value& parameters,
                                                        const RequestOptions& options = {}) const;
    // POST multipart/form-data: the parameters as plain fields, then the parts.
    [[nodiscard]] virtual HTTPRequest multipartFormRequest(std::string_view url, const fnd::Value& parameters,
                                                           const MultipartFormData& form,
                                                           const RequestOptions& options = {}) const;

private:
    HTTPRequest baseRequest(std::string_view method, std::string_view url, const RequestOptions& options) const;
    HTTPHeaders headers_;
};

}  // namespace net
