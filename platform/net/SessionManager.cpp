/*
 * Sends HTTP requests through one path, start: the path is resolved against the base URL, the
 * request serializer builds the request, then a DataTask is created, tracked by a weak pointer and
 * handed to the Transport under its identifier. A path that makes no URL, or a URL the transport
 * policy refuses, still yields a task, which fails on a later turn of the UI thread. Replies are
 * parsed on the worker thread with the response serializer taken at start, and the task is
 * finished on the UI thread. Each task raises the network activity count, and its completion
 * handler lowers it again.
 */
#include "platform/net/SessionManager.h"

#include <atomic>

#include "platform/foundation/Dispatch.h"
#include "platform/net/JSONResponseSerializer.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/net/Transport.h"
#include "platform/net/URL.h"

namespace net {

namespace {

std::uint64_t nextTaskIdentifier() {
    static std::atomic<std::uint64_t> counter{0};
    // Pre-increment makes the first identifier 1; the counter is one for the whole process, so
    // identifiers never repeat between managers.
    return ++counter;
}

}  // namespace

SessionManager::SessionManager(std::string_view baseURL)
    : requestSerializer(std::make_shared<RequestSerializer>()),
      responseSerializer(std::make_shared<JSONResponseSerializer>()),
      baseURL_(normalizedBaseURL(baseURL)) {}

std::optional<std::string> SessionManager::URLForPath(std::string_view path) const {
    return resolveURL(baseURL_, path);
}

DataTaskPtr SessionManager::POST(std::string_view path, const fnd::Value& parameters, Success success, Failure failure,
                                 const RequestOptions& options) {
    return formRequest("POST", path, parameters, std::move(success), std::move(failure), options);
}

DataTaskPtr SessionManager::POST(std::string_view path, const fnd::Value& parameters, const BodyBuilder& body,
                                 Success success, Failure failure, const RequestOptions& options) {
    // When the path makes no URL the body builder is not called and start reports a bad URL.
    auto url = URLForPath(path);
    std::optional<HTTPRequest> request;
    if (url) {
        MultipartFormData form;
        if (body) body(form);
        request = requestSerializer->multipartFormRequest(*url, parameters, form, options);
    }
    return start(std::move(request), path, std::move(success), std::move(failure));
}

DataTaskPtr SessionManager::GET(std::string_view path, const fnd::Value& parameters, Success success, Failure failure,
                                const RequestOptions& options) {
    return formRequest("GET", path, parameters, std::move(success), std::move(failure), options);
}

DataTaskPtr SessionManager::formRequest(std::string_view method, std::string_view path, const fnd::Value& parameters,
                                        Success success, Failure failure, const RequestOptions& options) {
    auto url = URLForPath(path);
    std::optional<HTTPRequest> request;
    if (url) request = requestSerializer->requestWithMethod(method, *url, parameters, options);
    return start(std::move(request), path, std::move(success), std::move(failure));
}

DataTaskPtr SessionManager::dataTask(HTTPRequest request, Success success, Failure failure) {
    // The URL is copied first because the request is moved in the same call, and the order in
    // which arguments are evaluated is unspecified.
    std::string url = request.url;
    return start(std::move(request), url, std::move(success), std::move(failure));
}

DataTaskPtr SessionManager::start(std::optional<HTTPRequest> request, std::string_view path, Success success,
                                  Failure failure) {
    // Without a request the error is BadURL with the path as failingURL; otherwise the transport
    // policy decides, for example for plain http to a host that is not listed.
    ErrorPtr refusal = request ? checkTransportPolicy(request->url)
                               : Error::url(urlerror::BadURL, {{"failingURL", std::string(path)}});
    // An empty request still gives the task something to hold, so the caller gets a task and a
    // failure callback.
    if (!request) request.emplace();
    Error::noteDeviceLanguage();
    auto task = std::make_shared<DataTask>(nextTaskIdentifier(), *request);
    // Expired entries are pruned on every start, so the list does not grow with finished tasks.
    std::erase_if(tasks_, [](const auto& weak) { return weak.expired(); });
    tasks_.push_back(task);

    std::uint64_t identifier = task->taskIdentifier();
    std::weak_ptr<DataTask> weakTask = task;
    // Raised for refused tasks too; the decrement in the completion handler balances it.
    NetworkActivityIndicator::shared().incrementActivityCount();
    task->setHandlers(
        [weakTask, success = std::move(success), failure = std::move(failure)](const fnd::Value& reply,
                                                                               const ErrorPtr& error) {
            NetworkActivityIndicator::shared().decrementActivityCount();
            // The handler lives in the task, so it holds the task only weakly; if the task is
            // gone, the callbacks receive a null task.
            auto task = weakTask.lock();
            if (error) {
                if (failure) failure(task, error);
            } else if (success) {
                success(task, reply);
            }
        },
        [identifier] { Transport::shared().cancel(identifier); });

    if (refusal) {
        // Finished on a later turn of the UI thread, so a failure never runs inside POST or GET.
        fnd::dispatchAsyncMain([task, refusal] { task->finishWithResult(std::nullopt, {}, refusal); });
        return task;
    }
    // The serializer is taken now: one set later applies to later requests.
    std::shared_ptr<const HTTPResponseSerializer> serializer = responseSerializer;
    Transport::shared().start(identifier, std::move(*request), [task, serializer](TransferResult result) {
        // Worker thread: parse here so the UI thread only delivers.
        fnd::Value reply;
        ErrorPtr error = result.error;
        if (!error && serializer) {
            auto read = serializer->responseObjectForResponse(*result.response, result.body);
            if (read) reply = std::move(read).value();
            else error = read.error();
        }
        // With no response serializer the reply is the raw body bytes.
        if (!error && !serializer) reply = fnd::Data(result.body.begin(), result.body.end());
        fnd::dispatchAsyncMain([task, response = std::move(result.response), reply, error]() mutable {
            task->finishWithResult(std::move(response), reply, error);
        });
    });
    return task;
}

// Only running tasks are listed; tasks that are still alive but finished or cancelled are left
// out.
std::vector<DataTaskPtr> SessionManager::tasks() const {
    std::vector<DataTaskPtr> running;
    for (const auto& weak : tasks_) {
        if (auto task = weak.lock(); task && task->state() == DataTask::State::Running) running.push_back(task);
    }
    return running;
}

void SessionManager::invalidateAndCancel() {
    for (const auto& task : tasks()) task->cancel();
}

}  // namespace net
