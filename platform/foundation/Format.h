// printf-style formatting with the "%@" conversion of the original platform:
//   fnd::format("%@_%@_cacheToken", path, params)   -> "a_(null)_cacheToken"
//   fnd::format("%02ld:%02ld", minutes, seconds)    -> "05:09"
//   fnd::format("%.0f", 2.5)                         -> "2"
// Every argument is taken as an fnd::Value: "%@" prints its description
// ("(null)" for nothing), integer conversions (d i u x o c, any length
// modifier) its integerValue, real conversions (f e g) its doubleValue,
// "%s" its text. Flags, width and precision work as in printf.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace fnd {

std::string formatValues(std::string_view format, std::initializer_list<Value> arguments);

template <class... Args>
std::string format(std::string_view formatText, const Args&... arguments) {
    return formatValues(formatText, {Value(arguments)...});
}

}  // namespace fnd
