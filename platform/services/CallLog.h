// What a stand-in service was asked, in order: each call's operation name and
// its arguments. Tests read the calls back; every call also writes one log
// line, so an interactive run shows what the application asked of the service.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace services {

struct ServiceCall {
    std::string name;
    fnd::Dictionary arguments;
};

class CallLog {
public:
    // How much of a call its log line shows. Set-up calls carry keys and
    // secrets, which never reach the log.
    enum class Logged { Whole, NameOnly };

    explicit CallLog(std::string service) : service_(std::move(service)) {}

    void record(std::string name, fnd::Dictionary arguments = {}, Logged logged = Logged::Whole);

    const std::vector<ServiceCall>& calls() const { return calls_; }
    std::vector<ServiceCall> callsNamed(std::string_view name) const;
    // The operation names in order.
    std::vector<std::string> names() const;
    void clear() { calls_.clear(); }

private:
    std::string service_;
    std::vector<ServiceCall> calls_;
};

}  // namespace services
