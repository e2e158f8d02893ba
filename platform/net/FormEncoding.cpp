#include "platform/net/FormEncoding.h"

#include <cctype>

namespace net::form {

std::string percentEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

namespace {

void appendPairs(const std::string& key, const fnd::Value& value, std::vector<Pair>& out) {
    switch (value.kind()) {
    case fnd::Value::Kind::Dictionary:
        for (const auto& [subKey, subValue] : value.dictionary()) {
            appendPairs(key.empty() ? subKey : key + "[" + subKey + "]", subValue, out);
        }
        break;
    case fnd::Value::Kind::Array:
        for (const auto& element : value.array()) appendPairs(key + "[]", element, out);
        break;
    case fnd::Value::Kind::Nil:
        break;
    case fnd::Value::Kind::Null:
        out.emplace_back(key, std::nullopt);
        break;
    default:
        out.emplace_back(key, value.stringValue());
        break;
    }
}

}  // namespace

std::vector<Pair> pairs(const fnd::Value& parameters) {
    std::vector<Pair> out;
    if (parameters.isDictionary()) appendPairs({}, parameters, out);
    return out;
}

std::string encode(const fnd::Value& parameters) {
    std::string out;
    for (const auto& [key, value] : pairs(parameters)) {
        if (!out.empty()) out += '&';
        out += percentEscape(key);
        if (value) out += "=" + percentEscape(*value);
    }
    return out;
}

}  // namespace net::form
