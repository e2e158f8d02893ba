/*
 * Converts JSON text to and from fnd::Value. Parsing uses nlohmann's SAX interface. ValueBuilder
 * keeps a stack of open containers and attaches each finished value to the container on top, or to
 * result when the stack is empty. Writing walks the Value recursively into an ordered_json tree,
 * which keeps key order, and then dumps it. Both directions report failure as an empty result
 * rather than throwing.
 */
#include "platform/foundation/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace fnd::json {

namespace {

// Builds a Value straight from the parser's events, without an intermediate tree.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    // Deeper texts are refused: nothing the server sends nests this far, and
    // values are freed recursively.
    static constexpr std::size_t kMaxDepth = 512;

    // Holds the top-level value once the outermost value completes; it is read only when parsing
    // succeeded.
    Value result;

    bool null() override { return add(Value::null()); }
    bool boolean(bool v) override { return add(Value(v)); }
    bool number_integer(number_integer_t v) override { return add(Value(static_cast<long long>(v))); }
    bool number_unsigned(number_unsigned_t v) override {
        // Values above INT64_MAX become reals, so 18446744073709551615 is returned as about
        // 1.8446744073709552e19.
        if (v > static_cast<number_unsigned_t>(INT64_MAX)) return add(Value(static_cast<double>(v)));
        return add(Value(static_cast<long long>(v)));
    }
    bool number_float(number_float_t v, const string_t&) override { return add(Value(v)); }
    bool string(string_t& v) override { return add(Value(std::move(v))); }
    // Returning false from any handler stops the parse, and sax_parse then reports failure.
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        // The limit is checked before pushing, so at most kMaxDepth containers are open at once.
        if (stack_.size() >= kMaxDepth) return false;
        stack_.push_back({Value(Dictionary{}), {}});
        return true;
    }
    bool key(string_t& v) override {
        // JSON grammar puts a key before each member value, so the pending key is always set when
        // add runs for a dictionary.
        stack_.back().key = std::move(v);
        return true;
    }
    bool end_object() override { return finish(); }
    bool start_array(std::size_t) override {
        if (stack_.size() >= kMaxDepth) return false;
        stack_.push_back({Value(Array{}), {}});
        return true;
    }
    bool end_array() override { return finish(); }
    // A syntax error aborts the parse, and parse returns nil.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // One open container, plus the key waiting for its value when the container is a dictionary.
    struct Frame {
        Value container;
        std::string key;
    };

    bool add(Value v) {
        if (stack_.empty()) {
            result = std::move(v);
            return true;
        }
        Frame& top = stack_.back();
        if (top.container.isArray()) top.container.mutableArray().push_back(std::move(v));
        else top.container.mutableDictionary().set(std::move(top.key), std::move(v));
        return true;
    }

    bool finish() {
        // A finished container is treated like any scalar: it is added to its parent or becomes
        // result.
        Value done = std::move(stack_.back().container);
        stack_.pop_back();
        return add(std::move(done));
    }

    std::vector<Frame> stack_;
};

bool toJson(const Value& value, nlohmann::ordered_json& out) {
    switch (value.kind()) {
    case Value::Kind::Null: out = nullptr; return true;
    case Value::Kind::Boolean: out = value.boolValue(); return true;
    case Value::Kind::Integer: out = value.integerValue(); return true;
    case Value::Kind::Real:
        // NaN and infinities have no JSON form, so the whole write fails.
        if (!std::isfinite(value.doubleValue())) return false;
        out = value.doubleValue();
        return true;
    case Value::Kind::Text: out = value.text(); return true;
    case Value::Kind::Array:
        out = nlohmann::ordered_json::array();
        for (const auto& element : value.array()) {
            nlohmann::ordered_json item;
            if (!toJson(element, item)) return false;
            out.push_back(std::move(item));
        }
        return true;
    case Value::Kind::Dictionary:
        out = nlohmann::ordered_json::object();
        for (const auto& [key, element] : value.dictionary()) {
            nlohmann::ordered_json item;
            if (!toJson(element, item)) return false;
            out[key] = std::move(item);
        }
        return true;
    // Kinds with no JSON form (nil, data, objects) fail here.
    default: return false;
    }
}

}  // namespace

Value parse(std::string_view text) {
    ValueBuilder builder;
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                        /*strict=*/true);
    // With strict set, trailing text after the value also makes the parse fail.
    return ok ? std::move(builder.result) : Value();
}

std::optional<std::string> write(const Value& value) {
    nlohmann::ordered_json tree;
    if (!toJson(value, tree)) return std::nullopt;
    try {
        // dump throws when a string is not valid UTF-8.
        return tree.dump();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // text that is not UTF-8
    }
}

}  // namespace fnd::json
