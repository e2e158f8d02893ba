/*
 * Opens a plain HTTP GET to a loopback address, makes the connected socket non-blocking and
 * registers it as a readable source of the main run loop. Each readable event drains the socket
 * into a buffer. takePayloads strips the response header once, then turns each complete line into
 * a JSON object for the delivery callback. End of stream or an error delivers what was complete
 * and closes the channel, which also removes the run-loop source.
 */
#include "platform/services/PushChannel.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <regex>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"

namespace services {

namespace {

struct Address {
    std::string host;
    int port = 80;
    std::string path;
};

std::optional<Address> parseAddress(const std::string& address) {
    static const std::regex pattern(R"(^http://([A-Za-z0-9.\-]+)(?::(\d{1,5}))?(/[^\s]*)?$)");
    std::smatch match;
    if (!std::regex_match(address, match, pattern)) return std::nullopt;
    Address parsed{match[1].str(), match[2].matched ? std::stoi(match[2].str()) : 80,
                   match[3].matched ? match[3].str() : "/"};
    // Five digits can still leave the port range, as 99999 does, and port 0 is refused too.
    if (parsed.port <= 0 || parsed.port > 65535) return std::nullopt;
    return parsed;
}

// The loopback address of the host, or nothing for any other host.
std::optional<in_addr> loopbackAddress(const std::string& host) {
    in_addr address{};
    // Only "localhost" is mapped; any other name fails inet_pton, so other hosts must be IPv4
    // literals.
    const std::string literal = host == "localhost" ? std::string("127.0.0.1") : host;
    if (inet_pton(AF_INET, literal.c_str(), &address) != 1) return std::nullopt;
    if ((ntohl(address.s_addr) >> 24) != 127) return std::nullopt;
    return address;
}

bool sendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE; after a
        // partial send, the loop sends the rest.
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::shared_ptr<PushChannel> PushChannel::open(const std::string& address, Delivery delivery) {
    auto parsed = parseAddress(address);
    auto ip = parsed ? loopbackAddress(parsed->host) : std::nullopt;
    if (!parsed || !ip) {
        fnd::log("push channel: %@ is not a loopback http address; no channel", address);
        return nullptr;
    }
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(parsed->port));
    peer.sin_addr = *ip;
    // HTTP/1.0: the answer comes as it is written, without chunk framing.
    const std::string request = "GET " + parsed->path + " HTTP/1.0\r\nHost: " + parsed->host + ":" +
                                std::to_string(parsed->port) + "\r\nAccept: application/x-ndjson\r\n\r\n";
    // Connect and send run while the socket still blocks; on failure the descriptor is closed.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0 || !sendAll(fd, request)) {
        fnd::log("push channel: %@ cannot be reached; no channel", address);
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    auto channel = std::make_shared<PushChannel>(fd, std::move(delivery));
    channel->source_ = fnd::RunLoop::main().addFileSource(fd, fnd::FileEvents::Readable,
                                                          fnd::bindToOwner<short>(channel, &PushChannel::readable));
    fnd::log("push channel open to %@", address);
    return channel;
}

PushChannel::~PushChannel() { close(); }

void PushChannel::close() {
    if (source_) fnd::RunLoop::main().removePollSource(source_);
    source_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::vector<fnd::Value> PushChannel::takePayloads(std::string& buffer, bool& headerSeen) {
    std::vector<fnd::Value> payloads;
    if (!headerSeen) {
        // Nothing is consumed until the blank line that ends the header arrives; the header is
        // then dropped once, and headerSeen remembers it.
        std::size_t end = buffer.find("\r\n\r\n");
        if (end == std::string::npos) return payloads;
        buffer.erase(0, end + 4);
        headerSeen = true;
    }
    std::size_t newline;
    // A trailing partial line stays for the next read: after the header, {"a":1} followed by a
    // newline and {"b" yields one payload and leaves {"b" in the buffer.
    while ((newline = buffer.find('\n')) != std::string::npos) {
        std::string line = buffer.substr(0, newline);
        buffer.erase(0, newline + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        fnd::Value payload = fnd::json::parse(line);
        if (payload.isDictionary()) payloads.push_back(std::move(payload));
        else fnd::log("push channel: a line that is no JSON object was skipped");
    }
    return payloads;
}

void PushChannel::readable() {
    char chunk[4096];
    for (;;) {
        // Reads until the socket would block, appending each chunk before any line is parsed; a
        // zero read means the peer closed.
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // The source closed the line (or it broke): what came before still counts.
        for (const auto& payload : takePayloads(buffer_, headerSeen_)) delivery_(payload);
        fnd::log("push channel closed");
        close();
        return;
    }
    for (const auto& payload : takePayloads(buffer_, headerSeen_)) delivery_(payload);
}

}  // namespace services
