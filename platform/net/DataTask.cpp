/*
 * Ends a task only once, on the UI thread. cancel moves it to Canceling, stops the transfer and
 * posts the -999 failure. finishWithResult acts only while the task is Running. end refuses a
 * second ending and drops both handlers before it calls the completion.
 */
#include "platform/net/DataTask.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"

namespace net {

DataTask::DataTask(std::uint64_t identifier, HTTPRequest request)
    : identifier_(identifier), request_(std::move(request)) {}

void DataTask::setHandlers(Completion completion, std::function<void()> stopTransfer) {
    completion_ = std::move(completion);
    stopTransfer_ = std::move(stopTransfer);
}

void DataTask::cancel() {
    if (state_ != State::Running) return;
    state_ = State::Canceling;
    // The state is already Canceling here, so finishWithResult ignores any result that the stopped
    // transfer reports in the meantime.
    if (stopTransfer_) stopTransfer_();
    // As for every ending, the failure block runs later, never inside the call.
    fnd::dispatchAsyncMain([self = self<DataTask>()] {
        self->end({}, Error::url(urlerror::Cancelled, {{"failingURL", self->request_.url}}));
    });
}

void DataTask::finishWithResult(std::optional<HTTPResponse> response, const fnd::Value& reply, ErrorPtr error) {
    if (state_ != State::Running) return;
    response_ = std::move(response);
    end(reply, std::move(error));
}

void DataTask::end(const fnd::Value& reply, ErrorPtr error) {
    // Completed makes every later call a no-op, so the completion runs at most once.
    if (state_ == State::Completed) return;
    state_ = State::Completed;
    error_ = std::move(error);
    // Let go of the blocks (and what they hold) before running them.
    auto completion = std::move(completion_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    completion_ = nullptr;
    stopTransfer_ = nullptr;
    if (completion) completion(reply, error_);
}

std::string DataTask::description() const {
    return fnd::format("<DataTask %llu %@ %@>", static_cast<unsigned long long>(identifier_), request_.method,
                       request_.url);
}

}  // namespace net
