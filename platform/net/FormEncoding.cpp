/*
 * Flattens a parameter dictionary depth-first into name/value pairs with bracket names, then joins
 * those pairs percent-encoded.
 */
#include "platform/net/FormEncoding.h"

#include "platform/security/PercentEncoding.h"

namespace net::form {

namespace {

void appendPairs(const std::string& key, const fnd::Value& value, std::vector<Pair>& out) {
    switch (value.kind()) {
    case fnd::Value::Kind::Dictionary:
        for (const auto& [subKey, subValue] : value.dictionary()) {
            // Top-level keys stand alone and nested ones become key[sub]: {"a":{"b":{"c":1}}}
            // gives a[b][c].
            appendPairs(key.empty() ? subKey : key + "[" + subKey + "]", subValue, out);
        }
        break;
    case fnd::Value::Kind::Array:
        // Each array element repeats the name with [] and carries no index, so [[1]] under l gives
        // l[][].
        for (const auto& element : value.array()) appendPairs(key + "[]", element, out);
        break;
    // A Nil value adds no pair, while Null adds the key with no value.
    case fnd::Value::Kind::Nil: break;
    case fnd::Value::Kind::Null: out.emplace_back(key, std::nullopt); break;
    default: out.emplace_back(key, value.stringValue()); break;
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
        out += sec::percentEncode(key);
        if (value) out += "=" + sec::percentEncode(*value);
    }
    return out;
}

}  // namespace net::form
