/*
 * Implements a binary archive of Values. It consists of a fixed five-byte header followed by a
 * single tagged value. Scalars carry a one-byte tag and a fixed 8-byte little-endian payload.
 * Text, data and class names use a varint length followed by raw bytes. Arrays and dictionaries
 * give a varint count and then their members. Objects are written by name, with the entries their
 * encodeWithCoder produces, and rebuilt through ClassRegistry and initWithCoder. Writer and Reader
 * mirror each other step by step, and both enforce kMaxDepth. Unarchiving also rejects trailing
 * bytes.
 */
#include "platform/foundation/KeyedArchiver.h"

#include <cstring>

#include "platform/foundation/Coding.h"
#include "platform/foundation/Object.h"

namespace fnd {

namespace {

constexpr std::uint8_t kMagic[] = {'Q', 'D', 'K', 'A', 1};
// Nesting deeper than this fails on both write and read, which bounds recursion on hostile input.
constexpr int kMaxDepth = 256;

// The tag values are part of the stored format: reordering them changes the meaning of existing
// archives.
enum Tag : std::uint8_t { kNil = 0, kNull, kFalse, kTrue, kInteger, kReal, kText, kData, kArray, kDictionary, kObject };

class Writer {
public:
    Data out;

    bool value(const Value& v, int depth) {
        if (depth > kMaxDepth) return false;
        switch (v.kind()) {
        case Value::Kind::Nil: out.push_back(kNil); return true;
        case Value::Kind::Null: out.push_back(kNull); return true;
        case Value::Kind::Boolean: out.push_back(v.boolValue() ? kTrue : kFalse); return true;
        case Value::Kind::Integer:
            out.push_back(kInteger);
            // Stored as two's complement, so -1 is written as eight 0xFF bytes and the reader
            // casts it back to -1.
            fixed(static_cast<std::uint64_t>(v.integerValue()));
            return true;
        case Value::Kind::Real: {
            out.push_back(kReal);
            double d = v.doubleValue();
            std::uint64_t bits;
            // The raw IEEE bits are copied, so NaN payloads and negative zero round-trip exactly.
            std::memcpy(&bits, &d, sizeof bits);
            fixed(bits);
            return true;
        }
        case Value::Kind::Text:
            out.push_back(kText);
            bytes(v.text());
            return true;
        case Value::Kind::Data:
            out.push_back(kData);
            bytes({reinterpret_cast<const char*>(v.data().data()), v.data().size()});
            return true;
        case Value::Kind::Array:
            out.push_back(kArray);
            varint(v.array().size());
            for (const auto& element : v.array())
                if (!value(element, depth + 1)) return false;
            return true;
        case Value::Kind::Dictionary: return dictionary(v.dictionary(), depth, kDictionary);
        case Value::Kind::Object: {
            auto codable = std::dynamic_pointer_cast<Coding>(v.object());
            std::string name = v.object()->className();
            // An object is written only if it implements Coding and its class name is registered,
            // so that the Reader can recreate it by name.
            if (!codable || !ClassRegistry::shared().contains(name)) return false;
            Coder coder;
            codable->encodeWithCoder(coder);
            out.push_back(kObject);
            bytes(name);
            // Tag 0 means no dictionary tag is emitted: the entries follow the class name
            // directly, which matches Reader's kObject case.
            return dictionary(coder.entries(), depth, 0);
        }
        }
        return false;
    }

private:
    bool dictionary(const Dictionary& entries, int depth, std::uint8_t tag) {
        // Tag 0 is kNil, so it can never be needed as a real dictionary tag here.
        if (tag) out.push_back(tag);
        varint(entries.size());
        for (const auto& [key, element] : entries) {
            bytes(key);
            if (!value(element, depth + 1)) return false;
        }
        return true;
    }
    void fixed(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void varint(std::uint64_t v) {
        // A varint stores 7 bits per byte, low bits first, and the high bit marks that more bytes
        // follow: 300 is written as 0xAC 0x02.
        while (v >= 0x80) {
            out.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        out.push_back(static_cast<std::uint8_t>(v));
    }
    // The length is the byte count, not a character count, so UTF-8 text round-trips unchanged.
    void bytes(std::string_view text) {
        varint(text.size());
        out.insert(out.end(), text.begin(), text.end());
    }
};

class Reader {
public:
    Reader(const Data& data, std::size_t start) : data_(data), at_(start) {}

    bool value(Value& v, int depth) {
        std::uint8_t tag;
        // The depth is checked before a byte is consumed, mirroring Writer's check at entry.
        if (depth > kMaxDepth || !byte(tag)) return false;
        switch (tag) {
        case kNil: v = Value(); return true;
        case kNull: v = Value::null(); return true;
        case kFalse: v = Value(false); return true;
        case kTrue: v = Value(true); return true;
        case kInteger: {
            std::uint64_t bits;
            if (!fixed(bits)) return false;
            v = Value(static_cast<long long>(bits));
            return true;
        }
        case kReal: {
            std::uint64_t bits;
            if (!fixed(bits)) return false;
            double d;
            std::memcpy(&d, &bits, sizeof d);
            v = Value(d);
            return true;
        }
        case kText: {
            std::string text;
            if (!bytes(text)) return false;
            v = Value(std::move(text));
            return true;
        }
        case kData: {
            std::string raw;
            if (!bytes(raw)) return false;
            v = Value(Data(raw.begin(), raw.end()));
            return true;
        }
        case kArray: {
            std::uint64_t count;
            // Each element takes at least one byte, so a count larger than the bytes left must be
            // corrupt; the check also keeps reserve from allocating from a forged count.
            if (!varint(count) || count > remaining()) return false;
            Array elements;
            elements.reserve(count);
            for (std::uint64_t i = 0; i < count; ++i) {
                Value element;
                if (!value(element, depth + 1)) return false;
                elements.push_back(std::move(element));
            }
            v = Value(std::move(elements));
            return true;
        }
        case kDictionary: {
            Dictionary entries;
            if (!dictionary(entries, depth)) return false;
            v = Value(std::move(entries));
            return true;
        }
        case kObject: {
            std::string name;
            Dictionary entries;
            // The class name and entries are read before the object is created, so malformed input
            // fails without constructing anything.
            if (!bytes(name) || !dictionary(entries, depth)) return false;
            auto object = ClassRegistry::shared().create(name);
            auto codable = std::dynamic_pointer_cast<Coding>(object);
            // A name that create() does not turn into a Coding object fails the whole archive.
            if (!codable) return false;
            codable->initWithCoder(Coder(std::move(entries)));
            v = Value(object);
            return true;
        }
        default: return false;
        }
    }

    bool atEnd() const { return at_ == data_.size(); }

private:
    std::size_t remaining() const { return data_.size() - at_; }
    bool byte(std::uint8_t& b) {
        if (at_ >= data_.size()) return false;
        b = data_[at_++];
        return true;
    }
    bool fixed(std::uint64_t& v) {
        if (remaining() < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(data_[at_++]) << (8 * i);
        return true;
    }
    bool varint(std::uint64_t& v) {
        v = 0;
        // At most ten bytes (shifts 0 through 63) are accepted; a longer run of continuation bits
        // fails.
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b;
            if (!byte(b)) return false;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool bytes(std::string& out) {
        std::uint64_t size;
        // The size is checked against the remaining bytes before copying, so a forged length
        // cannot read past the end.
        if (!varint(size) || size > remaining()) return false;
        out.assign(reinterpret_cast<const char*>(data_.data() + at_), size);
        at_ += size;
        return true;
    }
    bool dictionary(Dictionary& entries, int depth) {
        std::uint64_t count;
        // Each entry needs at least two bytes (key length and tag), so this bound rejects
        // impossible counts early.
        if (!varint(count) || count > remaining()) return false;
        for (std::uint64_t i = 0; i < count; ++i) {
            std::string key;
            Value element;
            if (!bytes(key) || !value(element, depth + 1)) return false;
            entries.set(std::move(key), std::move(element));
        }
        return true;
    }

    const Data& data_;
    std::size_t at_;
};

}  // namespace

std::optional<Data> archivedDataWithRootObject(const Value& root) {
    Writer writer;
    // The header is written first, and unarchiveObjectWithData expects it byte for byte.
    writer.out.assign(std::begin(kMagic), std::end(kMagic));
    // A failure partway leaves out half written, but it is discarded because nullopt is returned.
    if (!writer.value(root, 0)) return std::nullopt;
    return std::move(writer.out);
}

Value unarchiveObjectWithData(const Data& data) {
    // A wrong or short header returns nil without parsing further.
    if (data.size() < sizeof kMagic || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0) return {};
    Reader reader(data, sizeof kMagic);
    Value root;
    // Requiring the reader to be at the end rejects archives with bytes after the root value.
    if (!reader.value(root, 0) || !reader.atEnd()) return {};
    return root;
}

}  // namespace fnd
