/*
 * Keeps an ordered list of calls, each a name with its arguments, and writes one log line per call
 * as it is recorded.
 */
#include "platform/services/CallLog.h"

#include "platform/foundation/Log.h"

namespace services {

void CallLog::record(std::string name, fnd::Dictionary arguments, Logged logged) {
    // Arguments appear in the line only for Logged::Whole with arguments present; they are stored
    // either way.
    if (logged == Logged::Whole && !arguments.empty()) fnd::log("%@: %@ %@", service_, name, fnd::Value(arguments));
    else fnd::log("%@: %@", service_, name);
    calls_.push_back({std::move(name), std::move(arguments)});
}

std::vector<ServiceCall> CallLog::callsNamed(std::string_view name) const {
    std::vector<ServiceCall> found;
    for (const auto& call : calls_)
        if (call.name == name) found.push_back(call);
    return found;
}

std::vector<std::string> CallLog::names() const {
    std::vector<std::string> result;
    result.reserve(calls_.size());
    for (const auto& call : calls_) result.push_back(call.name);
    return result;
}

}  // namespace services
