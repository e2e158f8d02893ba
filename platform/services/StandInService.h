// The base of the stand-in services: the log of what each was asked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/CallLog.h"

namespace services {

class StandInService {
public:
    const std::vector<ServiceCall>& calls() const { return log_.calls(); }
    std::vector<ServiceCall> callsNamed(std::string_view name) const { return log_.callsNamed(name); }

protected:
    explicit StandInService(std::string service) : log_(std::move(service)) {}

    CallLog log_;
};

}  // namespace services
