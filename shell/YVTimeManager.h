// Server time stamps as display texts in the device's zone: most stamps are
// milliseconds since 1970, the one of string3WithDate is in seconds. A
// stamp is anything with a number value (a number or a numeric text).
#pragma once

#include <string>

#include "platform/foundation/Value.h"

class YVTimeManager {
public:
    static std::string string1WithDate(const fnd::Value& milliseconds);  // "yyyy-MM-dd HH:mm:ss"
    static std::string string2WithDate(const fnd::Value& milliseconds);  // "MM-dd HH:mm"
    static std::string string3WithDate(const fnd::Value& seconds);       // "yyyy-MM-dd HH:mm"
    static std::string string4WithDate(const fnd::Value& milliseconds);  // "yyyy-MM-dd"
};
