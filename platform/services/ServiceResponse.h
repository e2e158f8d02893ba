// The answer of a stand-in service to a share, an authorisation or a request
// for a platform user's information, and the queue of answers a test scripts.
#pragma once

#include <deque>
#include <string>

#include "platform/foundation/Value.h"

namespace services {

inline constexpr int kResponseSuccess = 200;
inline constexpr int kResponseCancel = 5052;

struct ServiceResponse {
    int responseCode = kResponseSuccess;
    // The platform user's information for a user-information request.
    fnd::Value data;
    // The platform the answer concerns ("qq", "sina", ...).
    std::string platformName;

    bool succeeded() const { return responseCode == kResponseSuccess; }
};

// Answers scripted ahead, taken one per request in order.
class ScriptedResponses {
public:
    void push(ServiceResponse response) { queue_.push_back(std::move(response)); }
    bool empty() const { return queue_.empty(); }
    ServiceResponse take() {
        ServiceResponse next = std::move(queue_.front());
        queue_.pop_front();
        return next;
    }

private:
    std::deque<ServiceResponse> queue_;
};

}  // namespace services
