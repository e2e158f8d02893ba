/*
 * Builds HTTP requests from persistent headers plus per-request options. Every request starts from
 * a copy of headers_, and its own option fields are then applied by the same rule as setValue, so
 * options never change the serializer. requestWithMethod puts the form-encoded parameters into the
 * URL for GET, HEAD and DELETE and into the body for other methods; multipartFormRequest turns
 * them into leading form-data parts ahead of the caller's parts.
 */
#include "platform/net/RequestSerializer.h"

#include "platform/foundation/Log.h"
#include "platform/net/FormEncoding.h"

namespace net {

namespace {

// Sets or removes one header field by the rules of setValue.
void applyHeaderValue(HTTPHeaders& headers, const fnd::Value& value, std::string_view field) {
    if (value.isNil()) {
        headers.remove(field);
        return;
    }
    std::string text = value.stringValue();
    // The view is given length 3 so that the NUL is searched for too; built from the literal alone
    // it would stop at the NUL and hold only CR and LF.
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        fnd::log("refused a value with a line break for the request header %@", std::string(field));
        headers.remove(field);
        return;
    }
    headers.set(field, text);
}

}  // namespace

// Every request carries this unless setValue changes it or removes it with nil.
RequestSerializer::RequestSerializer() { headers_.set("Accept-Language", "zh-Hans-CN;q=1"); }

void RequestSerializer::setValue(const fnd::Value& value, std::string_view field) {
    applyHeaderValue(headers_, value, field);
}

std::optional<std::string> RequestSerializer::valueForHTTPHeaderField(std::string_view field) const {
    return headers_.get(field);
}

HTTPRequest RequestSerializer::baseRequest(std::string_view method, std::string_view url,
                                           const RequestOptions& options) const {
    HTTPRequest request;
    request.method = std::string(method);
    request.url = std::string(url);
    request.headers = headers_;
    for (const auto& [field, value] : options.headers) applyHeaderValue(request.headers, value, field);
    // An option's time-out wins; otherwise the serializer's value at the moment the request is
    // built is used.
    request.timeoutInterval = options.timeoutInterval.value_or(timeoutInterval);
    return request;
}

HTTPRequest RequestSerializer::requestWithMethod(std::string_view method, std::string_view url,
                                                 const fnd::Value& parameters, const RequestOptions& options) const {
    HTTPRequest request = baseRequest(method, url, options);
    std::string query = form::encode(parameters);
    if (method == "GET" || method == "HEAD" || method == "DELETE") {
        if (!query.empty()) request.url += (request.url.find('?') == std::string::npos ? "?" : "&") + query;
        return request;
    }
    // A Content-Type set persistently or through the options is kept as given.
    if (!request.headers.contains("Content-Type")) {
        request.headers.set("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
    }
    request.body = std::move(query);
    return request;
}

HTTPRequest RequestSerializer::multipartFormRequest(std::string_view url, const fnd::Value& parameters,
                                                    const MultipartFormData& form,
                                                    const RequestOptions& options) const {
    HTTPRequest request = baseRequest("POST", url, options);
    request.isMultipart = true;
    MultipartFormData fields;
    // A parameter without a value becomes an empty field.
    for (const auto& [name, value] : form::pairs(parameters)) fields.appendPartWithFormData(value.value_or(""), name);
    request.multipartParts = fields.parts();
    request.multipartParts.insert(request.multipartParts.end(), form.parts().begin(), form.parts().end());
    // The transport writes the boundary into the content type itself.
    request.headers.remove("Content-Type");
    return request;
}

}  // namespace net
