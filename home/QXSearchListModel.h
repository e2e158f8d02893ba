// One page of the question search's hits: the total number of hits (not
// shown) and the hits of the page, in the server's order. Elements that are
// no dictionary are left out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "home/QXSearchModel.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class QXSearchListModel : public fnd::Object {
public:
    std::uint64_t count = 0;
    std::vector<QXSearchModelPtr> list;

    // A record of the reply's "data"; nothing when it is no dictionary.
    static std::shared_ptr<QXSearchListModel> modelWithDictionary(const fnd::Value& dictionary);
};

using QXSearchListModelPtr = std::shared_ptr<QXSearchListModel>;
