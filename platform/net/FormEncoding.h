// application/x-www-form-urlencoded text from parameters, UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace net::form {

// "key=value&…" in the dictionary's order, names and values percent-encoded
// (sec::percentEncode: "a b&c" -> "a%20b%26c"). Nested values use bracket names:
// {"a": {"b": 1}} -> "a%5Bb%5D=1", {"l": [1, 2]} -> "l%5B%5D=1&l%5B%5D=2".
// A JSON null gives the bare key; numbers their decimal text, booleans 1 or 0.
// A value that is not a dictionary gives the empty text.
std::string encode(const fnd::Value& parameters);

// The same names and values, not escaped (the plain fields of a multipart
// body). A JSON null has no value.
using Pair = std::pair<std::string, std::optional<std::string>>;
std::vector<Pair> pairs(const fnd::Value& parameters);

}  // namespace net::form
