#include "platform/net/HTTPResponse.h"

#include <algorithm>
#include <cctype>

namespace net {

std::string HTTPResponse::MIMEType() const {
    std::string type = headers.get("Content-Type").value_or("");
    type = type.substr(0, type.find(';'));
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!type.empty() && blank(type.back())) type.pop_back();
    type.erase(type.begin(), std::ranges::find_if_not(type, blank));
    std::ranges::transform(type, type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type;
}

}  // namespace net
