// JSON text to and from fnd::Value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace fnd::json {

// Parses JSON text. Nothing (a nil value) when the text is not JSON. Objects
// keep their key order; a JSON null becomes the null value; integral numbers
// become integers, others reals.
[[nodiscard]] Value parse(std::string_view text);

// Compact JSON text of a value. Nothing when the value holds something JSON
// cannot carry (nil, data, an object, a number that is not finite, text that
// is not UTF-8); callers then fall back as they see fit ("{}").
[[nodiscard]] std::optional<std::string> write(const Value& value);

}  // namespace fnd::json
