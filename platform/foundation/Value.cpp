/*
 * Implements the dynamic Value type: conversions between kinds, descriptions, kind-checked
 * accessors and copy-on-write editing. It also implements Dictionary, an ordered list of key/value
 * entries. Text is read as a number the way C parsing reads a prefix: blanks are skipped, then a
 * sign and digits are read, and results saturate at the type's range. Data, arrays and
 * dictionaries sit behind shared pointers, so copies of a Value share one buffer until a mutable
 * accessor clones it. Dictionary lookups scan linearly while small; from 24 entries they go
 * through a hash index that is built on first use and shared between copies.
 */
#include "platform/foundation/Value.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <limits>

namespace fnd {

namespace {

// Returned by text() for values of other kinds, so that a reference can be handed out; being
// static, it outlives the call.
const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

// Only the six ASCII blanks, the set C's isspace uses in the C locale; Unicode spaces do not
// count.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::size_t skipBlanks(std::string_view text, std::size_t i = 0) {
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

// After blanks, reads an optional sign and decimal digits, stopping at the first other character;
// no digits gives 0. For example, "  -12ab" gives -12 and "99999999999999999999" gives LLONG_MAX.
long long leadingInteger(std::string_view text) {
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    unsigned long long magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Flags the digit that would push magnitude*10+digit past 2^63, the magnitude of
        // LLONG_MIN. With magnitude 922337203685477580, digit 8 still fits, giving 2^63, while
        // digit 9 overflows because (2^63-9)/10 is 922337203685477579. Later digits are still
        // consumed but no longer added.
        if (magnitude > (static_cast<unsigned long long>(LLONG_MAX) + 1 - digit) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + digit;
    }
    if (negative) {
        if (overflow || magnitude > static_cast<unsigned long long>(LLONG_MAX) + 1) return LLONG_MIN;
        // 2^63 cannot be negated as a long long, so that magnitude maps straight to LLONG_MIN.
        return magnitude == static_cast<unsigned long long>(LLONG_MAX) + 1 ? LLONG_MIN
                                                                           : -static_cast<long long>(magnitude);
    }
    if (overflow || magnitude > static_cast<unsigned long long>(LLONG_MAX)) return LLONG_MAX;
    return static_cast<long long>(magnitude);
}

// What strtod gives for a number beyond double's range: infinity when it
// overflows, the nearest (zero or subnormal) when it underflows. Read in the
// C locale, so the decimal point is always '.'.
double strtodOutOfRange(std::string_view number) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // strtod_l needs a NUL-terminated string, which a string_view does not guarantee.
    std::string copy(number);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

// Scans the longest prefix of the form digits, optional '.', fraction, optional exponent, then
// hands the unsigned part to from_chars, which rejects a leading '+'; the sign is applied
// afterwards. Words such as "inf" or "nan" read as 0.
double leadingReal(std::string_view text) {
    std::size_t start = skipBlanks(text);
    std::size_t i = start;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t numberStart = i;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    // Neither integer nor fraction digits: ".", "-" and "abc" all give 0.0, and ".5" gives 0.5.
    if (digits == 0) return 0.0;
    // The exponent is taken only when a digit follows it, so "2e+" reads as 2.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            i = j;
        }
    }
    double result = 0.0;
    auto [end, error] = std::from_chars(text.data() + numberStart, text.data() + i, result);
    // On out_of_range, from_chars leaves result untouched, so strtod supplies the saturated or
    // underflowed value.
    if (error == std::errc::result_out_of_range) result = strtodOutOfRange(text.substr(numberStart, i - numberStart));
    return negative ? -result : result;
}

// The double 9.2233720368547758e18 is 2^63; values at or beyond ±2^63 saturate, NaN gives 0, and
// others truncate toward zero (2.9 gives 2, -2.9 gives -2).
long long realToInteger(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9.2233720368547758e18) return LLONG_MAX;
    if (v <= -9.2233720368547758e18) return LLONG_MIN;
    return static_cast<long long>(v);
}

// Non-finite values get fixed spellings first; finite ones use to_chars' shortest round-trip form,
// so 0.1 gives "0.1" and 1e20 gives "1e+20".
std::string realText(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

void describeInto(const Value& value, std::string& out, int depth);

// Four spaces per nesting level.
void indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 4, ' '); }

// Texts in container descriptions are quoted when they hold anything but letters and digits.
std::string quotedIfNeeded(const std::string& text) {
    // Plain means non-empty and made only of ASCII letters, digits, '_', '.' or bytes of
    // multi-byte UTF-8 characters. An empty text is therefore always quoted. Quoting escapes only
    // '"' and '\\'; newlines stay raw.
    bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' ||
               static_cast<unsigned char>(c) >= 0x80;
    });
    if (plain) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Only texts inside containers are quoted; a text described on its own is returned unchanged.
void describeElement(const Value& value, std::string& out, int depth) {
    if (value.isText()) out += quotedIfNeeded(value.text());
    else describeInto(value, out, depth);
}

// Arrays print as "(\n    1,\n    \"a b\"\n)", with a comma after every element but the last.
// Dictionaries print as "{\n    k = v;\n}", with ';' after every entry. Empty containers print as
// "(\n)" and "{\n}".
void describeInto(const Value& value, std::string& out, int depth) {
    switch (value.kind()) {
    case Value::Kind::Array: {
        out += "(\n";
        const auto& array = value.array();
        for (std::size_t i = 0; i < array.size(); ++i) {
            indent(out, depth + 1);
            describeElement(array[i], out, depth + 1);
            out += i + 1 < array.size() ? ",\n" : "\n";
        }
        indent(out, depth);
        out += ")";
        break;
    }
    case Value::Kind::Dictionary:
        out += "{\n";
        for (const auto& [key, element] : value.dictionary()) {
            indent(out, depth + 1);
            out += quotedIfNeeded(key) + " = ";
            describeElement(element, out, depth + 1);
            out += ";\n";
        }
        indent(out, depth);
        out += "}";
        break;
    default: out += value.description();
    }
}

}  // namespace

// Null is a kind distinct from the default Nil: it describes as "<null>", is refused by the user
// defaults as a property list, and safeObjectForKey turns it back into nil.
Value Value::null() {
    Value v;
    v.storage_ = NullTag{};
    return v;
}

// A null pointer leaves the Value nil instead of building a std::string from it.
Value::Value(const char* v) {
    if (v) storage_ = std::string(v);
}

// Heap-held behind shared_ptr, so copying a Value copies a pointer; edits go through the mutable
// accessors, which clone a shared buffer first.
Value::Value(fnd::Data v) : storage_(std::make_shared<fnd::Data>(std::move(v))) {}
Value::Value(fnd::Array v) : storage_(std::make_shared<fnd::Array>(std::move(v))) {}
Value::Value(fnd::Dictionary v) : storage_(std::make_shared<fnd::Dictionary>(std::move(v))) {}

Value Value::array(std::initializer_list<Value> elements) { return Value(fnd::Array(elements)); }

// Booleans give 1 or 0, reals are truncated and saturated, and texts are read by leadingInteger;
// nil, null, data, containers and objects give 0.
long long Value::integerValue() const {
    switch (kind()) {
    case Kind::Boolean: return std::get<bool>(storage_) ? 1 : 0;
    case Kind::Integer: return std::get<std::int64_t>(storage_);
    case Kind::Real: return realToInteger(std::get<double>(storage_));
    case Kind::Text: return leadingInteger(std::get<std::string>(storage_));
    default: return 0;
    }
}

// Clamps rather than wraps: 3e9 gives INT_MAX.
int Value::intValue() const {
    long long v = integerValue();
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

double Value::doubleValue() const {
    switch (kind()) {
    case Kind::Boolean: return std::get<bool>(storage_) ? 1.0 : 0.0;
    case Kind::Integer: return static_cast<double>(std::get<std::int64_t>(storage_));
    case Kind::Real: return std::get<double>(storage_);
    case Kind::Text: return leadingReal(std::get<std::string>(storage_));
    default: return 0.0;
    }
}

// For text, after blanks, a sign and leading zeros, the first character decides: Y, y, T, t or 1
// to 9 mean true. So "YES" and " -007" are true, while "0.5", "000" and "" are false.
bool Value::boolValue() const {
    switch (kind()) {
    case Kind::Boolean: return std::get<bool>(storage_);
    case Kind::Integer: return std::get<std::int64_t>(storage_) != 0;
    case Kind::Real: return std::get<double>(storage_) != 0.0;
    case Kind::Text: {
        std::string_view text = std::get<std::string>(storage_);
        std::size_t i = skipBlanks(text);
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        while (i < text.size() && text[i] == '0') ++i;
        if (i >= text.size()) return false;
        char c = text[i];
        return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
    }
    default: return false;
    }
}

// Texts come back as they are; other kinds use their description, so 3 gives "3", true gives "1"
// and nil gives "(null)".
std::string Value::stringValue() const {
    if (isText()) return std::get<std::string>(storage_);
    return description();
}

std::string Value::description() const {
    switch (kind()) {
    case Kind::Nil: return "(null)";
    case Kind::Null: return "<null>";
    case Kind::Boolean: return std::get<bool>(storage_) ? "1" : "0";
    case Kind::Integer: return std::to_string(std::get<std::int64_t>(storage_));
    case Kind::Real: return realText(std::get<double>(storage_));
    case Kind::Text: return std::get<std::string>(storage_);
    // Hex in groups of four bytes: the bytes 01 02 03 04 05 give "<01020304 05>".
    case Kind::Data: {
        static const char* hex = "0123456789abcdef";
        std::string out = "<";
        const auto& bytes = data();
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i > 0 && i % 4 == 0) out += ' ';
            out += hex[bytes[i] >> 4];
            out += hex[bytes[i] & 15];
        }
        return out + ">";
    }
    case Kind::Array:
    case Kind::Dictionary: {
        std::string out;
        describeInto(*this, out, 0);
        return out;
    }
    case Kind::Object: return object()->description();
    }
    return {};
}

// On a kind mismatch these accessors return a static empty value instead of throwing, so callers
// need not check the kind first.
const std::string& Value::text() const {
    if (auto* text = std::get_if<std::string>(&storage_)) return *text;
    return emptyText();
}

const fnd::Data& Value::data() const {
    static const fnd::Data empty;
    if (auto* data = std::get_if<std::shared_ptr<fnd::Data>>(&storage_)) return **data;
    return empty;
}

// Hands out the buffer's own shared pointer, not a copy; nullptr for other kinds.
SharedData Value::sharedData() const {
    if (auto* data = std::get_if<std::shared_ptr<fnd::Data>>(&storage_)) return *data;
    return nullptr;
}

const fnd::Array& Value::array() const {
    static const fnd::Array empty;
    if (auto* array = std::get_if<std::shared_ptr<fnd::Array>>(&storage_)) return **array;
    return empty;
}

const fnd::Dictionary& Value::dictionary() const {
    static const fnd::Dictionary empty;
    if (auto* dictionary = std::get_if<std::shared_ptr<fnd::Dictionary>>(&storage_)) return **dictionary;
    return empty;
}

const ObjectPtr& Value::object() const {
    static const ObjectPtr none;
    if (auto* object = std::get_if<ObjectPtr>(&storage_)) return *object;
    return none;
}

namespace {
// Copy-on-write: when another Value holds the same buffer, it is cloned first so the other holder
// never sees the edit.
template <class T>
T& unshared(std::shared_ptr<T>& pointer) {
    if (pointer.use_count() > 1) pointer = std::make_shared<T>(*pointer);
    return *pointer;
}
}  // namespace

// Any other kind is discarded and replaced by an empty array; a number held here is lost.
fnd::Array& Value::mutableArray() {
    if (!isArray()) storage_ = std::make_shared<fnd::Array>();
    return unshared(std::get<std::shared_ptr<fnd::Array>>(storage_));
}

fnd::Dictionary& Value::mutableDictionary() {
    if (!isDictionary()) storage_ = std::make_shared<fnd::Dictionary>();
    return unshared(std::get<std::shared_ptr<fnd::Dictionary>>(storage_));
}

fnd::Data& Value::mutableData() {
    if (!isData()) storage_ = std::make_shared<fnd::Data>();
    return unshared(std::get<std::shared_ptr<fnd::Data>>(storage_));
}

// A non-dictionary answers every key with nil through the empty dictionary.
const Value& Value::operator[](std::string_view key) const { return dictionary()[key]; }

// Folds Null into nil, so callers treat both as missing.
Value Value::safeObjectForKey(std::string_view key) const {
    const Value& v = (*this)[key];
    return v.isNull() ? Value() : v;
}

// An index past the end, or a non-array, gives nil.
const Value& Value::at(std::size_t index) const {
    const auto& elements = array();
    return index < elements.size() ? elements[index] : nilValue();
}

std::size_t Value::count() const {
    if (isArray()) return array().size();
    if (isDictionary()) return dictionary().size();
    return 0;
}

// Numbers compare across kinds: integer 1 equals real 1.0. When either side is real, both are
// compared as doubles, so integers beyond 2^53 may compare equal after rounding. Objects are equal
// when they are the same pointer or isEqual says so.
bool Value::operator==(const Value& other) const {
    if (isNumber() && other.isNumber()) {
        if (isReal() || other.isReal()) return doubleValue() == other.doubleValue();
        return integerValue() == other.integerValue();
    }
    if (kind() != other.kind()) return false;
    switch (kind()) {
    case Kind::Nil:
    case Kind::Null: return true;
    case Kind::Text: return text() == other.text();
    case Kind::Data: return data() == other.data();
    case Kind::Array: return array() == other.array();
    case Kind::Dictionary: return dictionary() == other.dictionary();
    case Kind::Object: return object() == other.object() || object()->isEqual(*other.object());
    default: return false;
    }
}

const Value& nilValue() {
    static const Value nil;
    return nil;
}

// Goes through set: a repeated key keeps its first position with the last value, and nil values
// add nothing.
Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) set(key, value);
}

struct DictionaryIndex {
    std::unordered_map<std::string, std::size_t> positions;
};

namespace {
// Below this size a linear scan is used; at or above it, a hash index is built on first lookup.
constexpr std::size_t kIndexThreshold = 24;
}

// Returns entries_.size() for a missing key. The index is built inside a const lookup and maps
// each key to its position in entries_.
std::size_t Dictionary::indexOf(std::string_view key) const {
    if (entries_.size() < kIndexThreshold) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == key) return i;
        return entries_.size();
    }
    if (!index_) {
        auto index = std::make_shared<DictionaryIndex>();
        index->positions.reserve(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i) index->positions.emplace(entries_[i].first, i);
        index_ = std::move(index);
    }
    auto it = index_->positions.find(std::string(key));
    return it == index_->positions.end() ? entries_.size() : it->second;
}

const Value* Dictionary::find(std::string_view key) const {
    std::size_t i = indexOf(key);
    return i < entries_.size() ? &entries_[i].second : nullptr;
}

const Value& Dictionary::operator[](std::string_view key) const {
    const Value* v = find(key);
    return v ? *v : nilValue();
}

// Setting nil removes the key; an existing key is overwritten in place, keeping its order; a new
// key is appended.
void Dictionary::set(std::string key, Value value) {
    if (value.isNil()) {
        remove(key);
        return;
    }
    std::size_t i = indexOf(key);
    if (i < entries_.size()) {
        entries_[i].second = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
    // Copies of a dictionary share its index: only an unshared one is edited.
    if (index_ && index_.use_count() == 1) index_->positions.emplace(entries_.back().first, entries_.size() - 1);
    else index_.reset();
}

void Dictionary::remove(std::string_view key) {
    std::size_t i = indexOf(key);
    if (i == entries_.size()) return;
    // Erasing shifts every later position, so the index is dropped and rebuilt by the next lookup
    // of a large dictionary.
    index_.reset();
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
}

// Order does not count: the sizes must match and each key must be found with an equal value, so
// {a=1, b=2} equals {b=2, a=1.0}.
bool Dictionary::operator==(const Dictionary& other) const {
    if (size() != other.size()) return false;
    for (const auto& [key, value] : entries_) {
        const Value* theirs = other.find(key);
        if (!theirs || !(value == *theirs)) return false;
    }
    return true;
}

}  // namespace fnd
