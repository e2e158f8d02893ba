// A small HTTP/1.1 server on 127.0.0.1 for tests of the HTTP platform: it
// answers each path with a scripted reply (status, content type, body,
// extra headers such as Set-Cookie, a delay) and records every request it
// received (method, target, headers, body) for the test to inspect. One
// request per connection; the port is chosen by the system.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace qd::test {

class LoopbackHttpServer {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    struct Reply {
        int status = 200;
        std::string contentType = "application/json";
        std::string body = "{}";
        Headers headers;          // sent as they are, after the content type
        double delaySeconds = 0;  // before the reply is written
    };

    struct Part {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string body;
    };

    struct Request {
        std::string method;
        std::string target;  // path and query as sent
        std::string path;    // without the query
        std::string query;
        Headers headers;
        std::string body;

        // The first header of that name (case ignored).
        std::optional<std::string> header(std::string_view name) const;
        // The decoded fields of a form-encoded body (or of the query for GET).
        std::map<std::string, std::string> formFields() const;
        // The parts of a multipart/form-data body.
        std::vector<Part> multipartParts() const;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/"
    std::string baseURL() const;
    std::string urlFor(std::string_view path) const;

    // The reply for every request to the path (query ignored).
    void setReply(const std::string& path, Reply reply);
    // The reply for paths without one of their own; 404 text/plain at first.
    void setDefaultReply(Reply reply);

    std::vector<Request> requests() const;
    std::size_t requestCount() const;

    // Decodes %XX escapes and "+" as a blank.
    static std::string formDecode(std::string_view text);

private:
    void acceptLoop();
    void serve(int connection);
    Reply replyFor(const std::string& path) const;

    int listener_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable stopSignal_;
    std::map<std::string, Reply> replies_;
    Reply defaultReply_;
    std::vector<Request> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace qd::test
