/*
 * Keeps fields in insertion order in a vector. Each lookup is a linear scan with a byte-wise,
 * case-insensitive comparison of names.
 */
#include "platform/net/HTTPHeaders.h"

#include <algorithm>
#include <cctype>

namespace net {

bool HTTPHeaders::sameName(std::string_view a, std::string_view b) {
    // Names of different lengths never match. Each byte is passed through unsigned char before
    // tolower.
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

void HTTPHeaders::set(std::string_view name, std::string_view value) {
    auto it = std::ranges::find_if(fields_, [&](const Field& f) { return sameName(f.first, name); });
    if (it == fields_.end()) {
        add(name, value);
        return;
    }
    // The first match keeps its position and its spelling: set("accept","b") on [Accept:a, X:1,
    // ACCEPT:c] gives [Accept:b, X:1].
    it->second = value;
    // Later duplicates would contradict the value just set.
    auto later = std::remove_if(it + 1, fields_.end(), [&](const Field& f) { return sameName(f.first, name); });
    fields_.erase(later, fields_.end());
}

void HTTPHeaders::add(std::string_view name, std::string_view value) { fields_.emplace_back(name, value); }

void HTTPHeaders::remove(std::string_view name) {
    std::erase_if(fields_, [&](const Field& f) { return sameName(f.first, name); });
}

std::optional<std::string> HTTPHeaders::get(std::string_view name) const {
    for (const auto& [fieldName, value] : fields_) {
        // Only the first value of a repeated name is returned; all gives every one, such as each
        // Set-Cookie line.
        if (sameName(fieldName, name)) return value;
    }
    return std::nullopt;
}

std::vector<std::string> HTTPHeaders::all(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [fieldName, value] : fields_) {
        if (sameName(fieldName, name)) values.push_back(value);
    }
    return values;
}

}  // namespace net
