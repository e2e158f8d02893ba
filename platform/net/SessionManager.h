// The HTTP session manager: a base URL, a request serializer (persistent
// headers, time-out, form encoding) and a reply serializer (JSON by
// default). Requests run on the transport's worker thread and never block
// the caller; each ends exactly once with success(task, reply) or
// failure(task, error), always on the UI thread and never inside the call
// that started it.
//
// Paths are resolved against the base URL (RFC 3986): "user/login" against
// "https://h/qxapp_server/" is "https://h/qxapp_server/user/login"; an
// absolute URL is used unchanged. Plain http is refused unless the host is
// listed in "net.plainHttpHosts" (failure -1022).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/net/DataTask.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "platform/net/RequestSerializer.h"

namespace net {

class SessionManager : public fnd::Object {
public:
    using Success = std::function<void(const DataTaskPtr& task, const fnd::Value& reply)>;
    using Failure = std::function<void(const DataTaskPtr& task, const ErrorPtr& error)>;
    using BodyBuilder = std::function<void(MultipartFormData& form)>;

    explicit SessionManager(std::string_view baseURL = {});

    // The base URL, made to end in "/" when it has a path.
    const std::string& baseURL() const { return baseURL_; }

    std::shared_ptr<RequestSerializer> requestSerializer;
    // JSONResponseSerializer by default.
    std::shared_ptr<HTTPResponseSerializer> responseSerializer;

    // Form-encoded POST. The options are this request's own header fields and
    // time-out, over the request serializer's persistent ones.
    DataTaskPtr POST(std::string_view path, const fnd::Value& parameters, Success success, Failure failure,
                     const RequestOptions& options = {});
    // Multipart POST: the parameters as plain fields, then what `body` appends.
    DataTaskPtr POST(std::string_view path, const fnd::Value& parameters, const BodyBuilder& body, Success success,
                     Failure failure, const RequestOptions& options = {});
    // GET with the parameters as the query.
    DataTaskPtr GET(std::string_view path, const fnd::Value& parameters, Success success, Failure failure,
                    const RequestOptions& options = {});
    // Any request the caller built (the URL must be absolute).
    DataTaskPtr dataTask(HTTPRequest request, Success success, Failure failure);

    // The absolute URL a path stands for; nothing when it makes no URL.
    std::optional<std::string> URLForPath(std::string_view path) const;

    // Tasks of this manager that have not ended.
    std::vector<DataTaskPtr> tasks() const;
    // Cancels them all.
    void invalidateAndCancel();

private:
    DataTaskPtr formRequest(std::string_view method, std::string_view path, const fnd::Value& parameters,
                            Success success, Failure failure, const RequestOptions& options);
    DataTaskPtr start(std::optional<HTTPRequest> request, std::string_view path, Success success, Failure failure);

    std::string baseURL_;
    std::vector<std::weak_ptr<DataTask>> tasks_;
};

}  // namespace net
