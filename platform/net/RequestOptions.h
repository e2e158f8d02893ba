// What one request carries beyond its serializer's persistent settings:
// header fields of its own and a time-out. They travel with the request, so
// requests made back to back never see each other's fields, whichever thread
// or callback makes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace net {

struct RequestOptions {
    // Field and value, applied in order over the persistent headers by the
    // persistent headers' rules: nil leaves the field out of this request,
    // a value with a line break is refused and leaves it out too.
    std::vector<std::pair<std::string, fnd::Value>> headers;
    // Seconds this transfer may take, instead of the serializer's.
    std::optional<double> timeoutInterval;

    RequestOptions& setValue(const fnd::Value& value, std::string_view field) {
        headers.emplace_back(std::string(field), value);
        return *this;
    }
};

}  // namespace net
