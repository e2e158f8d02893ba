/*
 * An HTTP/1.1 server on a kernel-chosen port of 127.0.0.1. The constructor listens, opens a wake
 * pipe and starts an accepting thread. Each connection gets a thread that reads one request and
 * records it. That thread picks the reply set for the path, or the default 404, waits out any
 * delay, and answers with Connection: close. mutex_ guards the replies, the requests and the
 * connection threads. The destructor sets stopping_, wakes the delayed replies and the poll, and
 * joins every thread.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace qd::test {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    // Compares ASCII letters without regard to case; texts of different lengths never match.
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view trim(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n");
    // Text that is all blanks gives an empty view.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A parameter of a header value: name="value" or name=value.
std::string headerParameter(std::string_view value, std::string_view name) {
    std::string key = std::string(name) + "=";
    for (std::size_t at = value.find(key); at != std::string_view::npos; at = value.find(key, at + 1)) {
        // A match counts only at the start or after ';' or ' '. So looking for "name" in
        // 'form-data; name="f"; filename="a.txt"' skips the "name=" inside "filename=" (preceded
        // by 'e').
        if (at > 0 && value[at - 1] != ';' && value[at - 1] != ' ') continue;
        auto rest = value.substr(at + key.size());
        // A quoted value runs to the next quote. Without a closing quote, find gives npos and the
        // rest is taken.
        if (rest.starts_with('"')) return std::string(rest.substr(1, rest.find('"', 1) - 1));
        return std::string(trim(rest.substr(0, rest.find(';'))));
    }
    return {};
}

LoopbackHttpServer::Headers parseHeaderLines(std::string_view block) {
    LoopbackHttpServer::Headers headers;
    // Lines are split on CRLF, and a last line without one is still read. Lines with no colon are
    // skipped, and start running past the end stops the loop.
    for (std::size_t start = 0; start < block.size();) {
        auto end = block.find("\r\n", start);
        if (end == std::string_view::npos) end = block.size();
        auto line = block.substr(start, end - start);
        if (auto colon = line.find(':'); colon != std::string_view::npos) {
            headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        }
        start = end + 2;
    }
    return headers;
}

std::optional<std::string> findHeader(const LoopbackHttpServer::Headers& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        // The first header with the name wins, whatever its case.
        if (sameName(key, name)) return value;
    }
    return std::nullopt;
}

bool sendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a peer that has closed give an error instead of SIGPIPE.
        ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

const char* reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Any other status is sent with the reason "Status".
    default: return "Status";
    }
}

}  // namespace

std::optional<std::string> LoopbackHttpServer::Request::header(std::string_view name) const {
    return findHeader(headers, name);
}

std::map<std::string, std::string> LoopbackHttpServer::Request::formFields() const {
    std::map<std::string, std::string> fields;
    // GET requests are read from the query, all others from the body.
    std::string_view text = method == "GET" ? std::string_view(query) : std::string_view(body);
    // Empty text gives no fields. Because start may equal the size, a trailing '&' adds an empty
    // name: "a=1&" gives {"": "", "a": "1"}. A repeated name keeps its last value.
    for (std::size_t start = 0; start <= text.size() && !text.empty();) {
        auto end = std::min(text.find('&', start), text.size());
        auto pair = text.substr(start, end - start);
        auto equals = pair.find('=');
        // A pair with no '=' is all name, with an empty value.
        fields[formDecode(pair.substr(0, equals))] =
            equals == std::string_view::npos ? std::string() : formDecode(pair.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

std::vector<LoopbackHttpServer::Part> LoopbackHttpServer::Request::multipartParts() const {
    std::vector<Part> parts;
    // The delimiter is "--" plus the Content-Type's boundary parameter; with no boundary, there
    // are no parts.
    std::string boundary = "--" + headerParameter(header("Content-Type").value_or(""), "boundary");
    if (boundary == "--") return parts;
    std::string_view text = body;
    for (auto at = text.find(boundary); at != std::string_view::npos;) {
        auto start = at + boundary.size();
        // "--" right after a delimiter marks the closing one.
        if (text.substr(start, 2) == "--") break;
        auto next = text.find("\r\n" + boundary, start);
        if (next == std::string_view::npos) break;
        auto part = text.substr(start + 2, next - start - 2);  // after the CRLF that ends the boundary line
        // A part with no blank line between headers and content is skipped.
        auto split = part.find("\r\n\r\n");
        if (split != std::string_view::npos) {
            auto headers = parseHeaderLines(part.substr(0, split));
            std::string disposition = findHeader(headers, "Content-Disposition").value_or("");
            parts.push_back({headerParameter(disposition, "name"), headerParameter(disposition, "filename"),
                             findHeader(headers, "Content-Type").value_or(""), std::string(part.substr(split + 4))});
        }
        // Moves past the CRLF so `at` points at the next delimiter.
        at = next + 2;
    }
    return parts;
}

std::string LoopbackHttpServer::formDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

LoopbackHttpServer::LoopbackHttpServer() {
    // Unknown paths get a 404 "not found" until setDefaultReply changes it.
    defaultReply_.status = 404;
    defaultReply_.contentType = "text/plain";
    defaultReply_.body = "not found";
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address's port is left 0, so the kernel picks one, and getsockname reads it back. Any
    // failed step throws.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        throw std::runtime_error("loopback server: cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // The thread starts only after port_ is set.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(mutex_);
        // stopping_ is set under the lock, so a serve thread waiting on stopSignal_ cannot miss
        // it.
        stopping_ = true;
    }
    stopSignal_.notify_all();
    char byte = 0;
    (void)!::write(wakePipe_[1], &byte, 1);
    acceptor_.join();
    // Joined after the acceptor, so no thread is added while this loop runs.
    for (auto& connection : connections_) connection.join();
    ::close(listener_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

std::string LoopbackHttpServer::baseURL() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::string LoopbackHttpServer::urlFor(std::string_view path) const {
    if (path.starts_with('/')) path.remove_prefix(1);
    return baseURL() + std::string(path);
}

void LoopbackHttpServer::setReply(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

void LoopbackHttpServer::setDefaultReply(Reply reply) {
    std::lock_guard lock(mutex_);
    defaultReply_ = std::move(reply);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t LoopbackHttpServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

LoopbackHttpServer::Reply LoopbackHttpServer::replyFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = replies_.find(path);
    // A copy is returned, so the caller uses it without the lock.
    return it == replies_.end() ? defaultReply_ : it->second;
}

void LoopbackHttpServer::acceptLoop() {
    pollfd watched[2] = {{listener_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    while (!stopping_) {
        // With no timeout, only a connection, the wake byte or an error ends the poll. The last
        // two loop back to check stopping_.
        if (::poll(watched, 2, -1) <= 0 || (watched[1].revents & POLLIN)) continue;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, connection] {
            serve(connection);
            ::close(connection);
        });
    }
}

void LoopbackHttpServer::serve(int connection) {
    std::string received;
    char buffer[16384];
    std::size_t headerEnd = std::string::npos;
    Request request;
    std::size_t contentLength = 0;
    bool continueSent = false;
    for (;;) {
        // The head is parsed once, as soon as the blank line after it has arrived.
        if (headerEnd == std::string::npos && (headerEnd = received.find("\r\n\r\n")) != std::string::npos) {
            std::string_view head(received.data(), headerEnd);
            auto firstLineEnd = head.find("\r\n");
            std::string_view firstLine = head.substr(0, firstLineEnd);
            request.method = std::string(firstLine.substr(0, firstLine.find(' ')));
            // The target lies between the line's first and last spaces: "GET /a?b=1 HTTP/1.1"
            // gives target "/a?b=1", path "/a", query "b=1".
            auto targetStart = firstLine.find(' ') + 1;
            request.target = std::string(firstLine.substr(targetStart, firstLine.rfind(' ') - targetStart));
            auto question = request.target.find('?');
            request.path = request.target.substr(0, question);
            request.query = question == std::string::npos ? "" : request.target.substr(question + 1);
            if (firstLineEnd != std::string_view::npos)
                request.headers = parseHeaderLines(head.substr(firstLineEnd + 2));
            // With no Content-Length, the request has no body.
            contentLength = std::stoul(request.header("Content-Length").value_or("0"));
        }
        if (headerEnd != std::string::npos) {
            // 100 Continue is sent once, for a client that waits for it before sending the body.
            if (!continueSent && sameName(request.header("Expect").value_or(""), "100-continue")) {
                sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
                continueSent = true;
            }
            // The request is complete once the bytes after the blank line reach contentLength; any
            // more are dropped by the substr below.
            if (received.size() - headerEnd - 4 >= contentLength) break;
        }
        ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        // A peer that closes or fails before the request is complete gets no reply, and nothing is
        // recorded.
        if (count <= 0) return;
        received.append(buffer, static_cast<std::size_t>(count));
    }
    request.body = received.substr(headerEnd + 4, contentLength);
    // The reply is chosen by path alone; the query plays no part.
    Reply reply = replyFor(request.path);
    {
        std::lock_guard lock(mutex_);
        // The request is recorded before any delay, so a case sees it while its reply is still
        // held.
        requests_.push_back(request);
    }
    if (reply.delaySeconds > 0) {
        std::unique_lock lock(mutex_);
        // The wait ends early when the destructor sets stopping_, so teardown is not held up by a
        // long delay.
        stopSignal_.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds),
                             [this] { return stopping_.load(); });
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.empty()) head += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
    // Each connection carries a single request: the length comes from the body and the connection
    // is closed after it.
    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    sendAll(connection, head + reply.body);
}

}  // namespace qd::test
