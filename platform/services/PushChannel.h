// The push stand-in's line to a local push source: a long-lived plain HTTP
// GET to a loopback address whose answer stays open and carries one push
// payload (a JSON object) per line. The sample server's control interface
// serves it ("/_control/push/stream"): pushes queued there reach the
// running application. The descriptor is a source of the main run loop, so
// payloads arrive on the UI thread and nothing waits or polls.
//
// Only loopback addresses (127.0.0.0/8, "localhost") are opened: the line
// is for development and tests, never for the network. A line that is not a
// JSON object is logged and skipped; when the source closes the line, it is
// logged and stays closed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"

namespace services {

class PushChannel : public std::enable_shared_from_this<PushChannel> {
public:
    using Delivery = std::function<void(const fnd::Value& payload)>;

    // Opens the line to "http://HOST[:PORT]/PATH"; nothing (logged) for
    // another kind of address, a host off the machine, or a refused connection.
    static std::shared_ptr<PushChannel> open(const std::string& address, Delivery delivery);

    ~PushChannel();
    PushChannel(const PushChannel&) = delete;
    PushChannel& operator=(const PushChannel&) = delete;

    bool isOpen() const { return fd_ >= 0; }

    // The payloads of the complete lines in `buffer` after the answer's
    // header, taken out of it (what the channel does with each read).
    static std::vector<fnd::Value> takePayloads(std::string& buffer, bool& headerSeen);

    PushChannel(int fd, Delivery delivery) : fd_(fd), delivery_(std::move(delivery)) {}

private:
    void readable();
    void close();

    int fd_ = -1;
    Delivery delivery_;
    std::shared_ptr<fnd::PollSource> source_;
    std::string buffer_;
    bool headerSeen_ = false;
};

}  // namespace services
