/*
 * Builds user records from value entries: user() gives nothing for a non-object or a failed
 * initWithDictionary, and users() runs it over each array element, so those elements drop out of
 * the list.
 */
#include "live/LiveFields.h"

namespace livefields {

std::shared_ptr<QXUserModel> user(const fnd::Value& entry) {
    if (!entry.isDictionary()) return nullptr;
    auto record = std::make_shared<QXUserModel>();
    if (!record->initWithDictionary(entry)) return nullptr;
    return record;
}

std::vector<std::shared_ptr<QXUserModel>> users(const fnd::Value& entry) { return list<QXUserModel>(entry, user); }

}  // namespace livefields
