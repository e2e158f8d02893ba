// One request in flight: its identifier, the request as sent, and once it
// has finished the HTTP reply. A task ends exactly once, on the UI thread:
// with success, with failure, or — when cancelled first — with a failure of
// code -999 (urlerror::Cancelled).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/net/Error.h"
#include "platform/net/HTTPRequest.h"
#include "platform/net/HTTPResponse.h"

namespace net {

class DataTask : public fnd::Object {
public:
    enum class State { Running, Canceling, Completed };
    using Completion = std::function<void(const fnd::Value& reply, const ErrorPtr& error)>;

    DataTask(std::uint64_t identifier, HTTPRequest request);

    std::uint64_t taskIdentifier() const { return identifier_; }
    const HTTPRequest& originalRequest() const { return request_; }
    // The reply, once one arrived (also for a rejected reply); nothing before.
    const std::optional<HTTPResponse>& response() const { return response_; }
    const ErrorPtr& error() const { return error_; }
    State state() const { return state_; }

    // Stops the transfer; the task then fails with -999. Nothing once it has
    // ended. UI thread.
    void cancel();

    std::string description() const override;

    // --- for the session manager (UI thread)
    // What runs when the task ends, and how to stop its transfer.
    void setHandlers(Completion completion, std::function<void()> stopTransfer);
    // Ends the task unless it has ended or is being cancelled.
    void finishWithResult(std::optional<HTTPResponse> response, const fnd::Value& reply, ErrorPtr error);

private:
    void end(const fnd::Value& reply, ErrorPtr error);

    std::uint64_t identifier_;
    HTTPRequest request_;
    std::optional<HTTPResponse> response_;
    ErrorPtr error_;
    State state_ = State::Running;
    Completion completion_;
    std::function<void()> stopTransfer_;
};

using DataTaskPtr = std::shared_ptr<DataTask>;

}  // namespace net
