// Keyed archiving of objects: a class that can be stored in an archive
// derives from fnd::Coding as well as fnd::Object, is registered with the
// class registry (QD_REGISTER_CLASS) and writes and reads its state as keyed
// entries. Models describe their fields once (DescribedCoding.h) instead of
// writing these two functions by hand.
#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace fnd {

class Coder {
public:
    Coder() = default;
    explicit Coder(Dictionary entries) : entries_(std::move(entries)) {}

    void encode(std::string key, Value value) { entries_.set(std::move(key), std::move(value)); }
    const Value& decode(std::string_view key) const { return entries_[key]; }
    bool contains(std::string_view key) const { return entries_.contains(key); }
    const Dictionary& entries() const { return entries_; }

private:
    Dictionary entries_;
};

class Coding {
public:
    virtual ~Coding() = default;
    virtual void encodeWithCoder(Coder& coder) const = 0;
    virtual void initWithCoder(const Coder& coder) = 0;
};

}  // namespace fnd
