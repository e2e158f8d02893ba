// Reading the entries of the video replies into record fields. Every entry
// is optional: a missing one, or one of the wrong kind, leaves the field's
// default. Numbers come as JSON numbers (a flag also as true/false); lists
// keep the elements that map and drop the others, in server order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/QXJsonModel.h"
#include "core/ReplyLists.h"
#include "platform/foundation/Value.h"

namespace videofields {

// A 32-bit rating; `fallback` when the entry is no number.
float real(const fnd::Value& entry, float fallback = 0);
// A count sent as a number (textfields::countOf's range); `fallback`, the
// value the record had, for anything else: a negative or out-of-range
// number is refused rather than shown or wrapped round.
std::uint64_t count(const fnd::Value& entry, std::uint64_t fallback = 0);
// A flag: true/false or a number (non-zero is YES).
bool flag(const fnd::Value& entry, bool fallback = false);

// The record of a dictionary entry; nothing for anything else.
template <class T>
std::shared_ptr<T> record(const fnd::Value& entry) {
    return QXJsonModel::modelWithDictionary<T>(entry);
}

// The records of a list entry; elements that are not dictionaries are left
// out, the rest keep their order. No list gives an empty one.
template <class T>
std::vector<std::shared_ptr<T>> list(const fnd::Value& entry) {
    std::vector<std::shared_ptr<T>> records;
    if (!entry.isArray()) return records;
    for (const auto& element : ReplyLists::capped(entry.array(), ReplyLists::kFeedRows, "video list")) {
        if (auto mapped = record<T>(element)) records.push_back(std::move(mapped));
    }
    return records;
}

// Items in groups of two, in order; an odd last item alone in the last group
// ([A, B, C] → [[A, B], [C]]).
template <class T>
std::vector<std::vector<T>> pairs(const std::vector<T>& items) {
    std::vector<std::vector<T>> groups;
    // Each group made from its range at once: a group of one grown by a
    // push_back made GCC 12 warn falsely (-Warray-bounds) when optimising.
    for (std::size_t i = 0; i < items.size(); i += 2) {
        const auto first = items.begin() + static_cast<std::ptrdiff_t>(i);
        groups.emplace_back(first, first + static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, items.size() - i)));
    }
    return groups;
}

}  // namespace videofields
