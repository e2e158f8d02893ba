/*
 * Fills a reply's headers line by line as libcurl delivers them, and derives the bare content type
 * from them.
 */
#include "platform/net/HTTPResponse.h"

#include <algorithm>
#include <cctype>

namespace net {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // Only spaces, tabs and line ends count as blanks; an all-blank line becomes empty.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::string HTTPResponse::MIMEType() const {
    std::string type = headers.get("Content-Type").value_or("");
    // With no ';', find gives npos and substr keeps the whole text.
    type = type.substr(0, type.find(';'));
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!type.empty() && blank(type.back())) type.pop_back();
    type.erase(type.begin(), std::ranges::find_if_not(type, blank));
    std::ranges::transform(type, type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type;
}

void HTTPResponse::readHeaderLine(std::string_view line) {
    line = trimmed(line);
    if (line.starts_with("HTTP/")) {
        // Only the last reply's fields are kept: after a 301 and then a 200, the redirect's
        // Location is gone.
        headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // A line without a colon, such as the blank line that ends the headers, adds nothing.
        headers.add(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
}

}  // namespace net
