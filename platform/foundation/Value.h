// fnd::Value, the dynamic value of the system: what a JSON reply, a
// notification body, a user-defaults entry or an archived list holds.
//
// Kinds: nil (nothing: a missing key, an absent argument), null (a JSON null
// kept in a container), boolean, integer, real, text, data, array, an
// insertion-ordered dictionary, and a reference to an fnd::Object.
//
// Values are copied cheaply: arrays, dictionaries and data are shared until
// one copy is changed (copy on write), so a value handed on never changes
// under its receiver.
//
// The reading rules are those the screens rely on when a server sends a
// number one day and a text the next:
//   integerValue of a text: optional blanks, an optional sign, then the
//     leading decimal digits; 0 when there are none ("000" -> 0, "12abc" -> 12).
//   boolValue of a text: after blanks, an optional sign and zeros, the first
//     character is one of Y y T t 1-9.
//   stringValue of a number: its decimal form.
//   description ("%@"): nil prints "(null)", null prints "<null>".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/foundation/Object.h"

namespace fnd {

class Value;
class Dictionary;
struct DictionaryIndex;
using Data = std::vector<std::uint8_t>;
// Bytes that several holders read and none changes: a downloaded picture is
// kept in memory, written to disk and decoded from one buffer.
using SharedData = std::shared_ptr<const Data>;
using Array = std::vector<Value>;

class Value {
public:
    enum class Kind { Nil, Null, Boolean, Integer, Real, Text, Data, Array, Dictionary, Object };

    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}
    static Value null();

    Value(bool v) : storage_(v) {}
    Value(int v) : storage_(std::int64_t{v}) {}
    Value(long v) : storage_(std::int64_t{v}) {}
    Value(long long v) : storage_(std::int64_t{v}) {}
    Value(unsigned v) : storage_(std::int64_t{v}) {}
    Value(unsigned long v) : storage_(static_cast<std::int64_t>(v)) {}
    Value(unsigned long long v) : storage_(static_cast<std::int64_t>(v)) {}
    Value(double v) : storage_(v) {}
    Value(float v) : storage_(double{v}) {}
    Value(const char* v);
    Value(std::string v) : storage_(std::move(v)) {}
    Value(std::string_view v) : storage_(std::string(v)) {}
    Value(fnd::Data v);
    Value(fnd::Array v);
    Value(fnd::Dictionary v);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(std::shared_ptr<T> object) {
        if (object) storage_ = ObjectPtr(std::move(object));
    }

    // An array from its elements: Value::array({1, "two", 3.0}).
    static Value array(std::initializer_list<Value> elements);

    Kind kind() const { return static_cast<Kind>(storage_.index()); }
    bool isNil() const { return kind() == Kind::Nil; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Boolean; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isReal() const { return kind() == Kind::Real; }
    // Booleans, integers and reals are all numbers, as on the original platform.
    bool isNumber() const { return isBool() || isInteger() || isReal(); }
    bool isText() const { return kind() == Kind::Text; }
    bool isData() const { return kind() == Kind::Data; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isDictionary() const { return kind() == Kind::Dictionary; }
    bool isObject() const { return kind() == Kind::Object; }

    // Reading rules (see the top of this file). Containers, data and objects read as 0 / NO.
    long long integerValue() const;
    int intValue() const;  // integerValue clamped to 32 bits
    double doubleValue() const;
    float floatValue() const { return static_cast<float>(doubleValue()); }
    bool boolValue() const;
    // A text as it is, a number in decimal, anything else its description.
    std::string stringValue() const;
    // What "%@" prints.
    std::string description() const;

    // Typed access: an empty text, data, array or dictionary when the value is of another kind.
    const std::string& text() const;
    const fnd::Data& data() const;
    // The data itself, shared rather than copied (a later mutableData() then
    // copies first); nothing for a value of another kind.
    SharedData sharedData() const;
    const fnd::Array& array() const;
    const fnd::Dictionary& dictionary() const;
    const ObjectPtr& object() const;
    template <class T>
    std::shared_ptr<T> objectAs() const {
        return std::dynamic_pointer_cast<T>(object());
    }

    // Writable access; a value of another kind first becomes an empty one of the kind asked for.
    fnd::Array& mutableArray();
    fnd::Dictionary& mutableDictionary();
    fnd::Data& mutableData();

    // Dictionary lookup: nil when the key is missing or the value is no dictionary.
    const Value& operator[](std::string_view key) const;
    // As operator[], but a JSON null also reads as nil.
    Value safeObjectForKey(std::string_view key) const;
    // Array element, nil when out of range or the value is no array.
    const Value& at(std::size_t index) const;
    // Elements of an array or entries of a dictionary; 0 for anything else.
    std::size_t count() const;

    // `isEqual:`: numbers compare by value (YES == 1), containers deeply, objects by isEqual.
    bool operator==(const Value& other) const;

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    using Storage =
        std::variant<std::monostate, NullTag, bool, std::int64_t, double, std::string, std::shared_ptr<fnd::Data>,
                     std::shared_ptr<fnd::Array>, std::shared_ptr<fnd::Dictionary>, ObjectPtr>;
    Storage storage_;
};

// An insertion-ordered dictionary of text keys. Setting nil removes the key;
// setting an existing key keeps its place.
class Dictionary {
public:
    using Entry = std::pair<std::string, Value>;
    using const_iterator = std::vector<Entry>::const_iterator;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);

    const Value& operator[](std::string_view key) const;
    const Value* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    void set(std::string key, Value value);
    void remove(std::string_view key);
    void clear() {
        entries_.clear();
        index_.reset();
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::vector<std::string> keys() const;

    bool operator==(const Dictionary& other) const;

private:
    std::size_t indexOf(std::string_view key) const;

    std::vector<Entry> entries_;
    // Built on demand for large dictionaries, so that lookups stay fast there
    // while small ones (most replies) keep a plain scan.
    mutable std::shared_ptr<DictionaryIndex> index_;
};

// The nil value, for functions that hand out references.
const Value& nilValue();

}  // namespace fnd
