// Reading the live records' nested parts: a teacher (the user record reads
// its own entries) and lists of records, where an element that is not an
// object is left out and the rest of the list stays.
#pragma once

#include <memory>
#include <vector>

#include "account/QXUserModel.h"
#include "platform/foundation/Value.h"

namespace livefields {

// The user record of an object entry; nothing otherwise.
std::shared_ptr<QXUserModel> user(const fnd::Value& entry);

// Each object element of an array entry made by `make`, in order.
template <class T, class Make>
std::vector<std::shared_ptr<T>> list(const fnd::Value& entry, Make make) {
    std::vector<std::shared_ptr<T>> records;
    if (!entry.isArray()) return records;
    for (const auto& element : entry.array()) {
        if (auto record = make(element)) records.push_back(std::move(record));
    }
    return records;
}

std::vector<std::shared_ptr<QXUserModel>> users(const fnd::Value& entry);

}  // namespace livefields
