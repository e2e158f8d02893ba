// Reading a tree reply ("category/practice", "category/testing"): success
// only for a reply whose "respCode" is 0 and whose "data" is a list; the
// nodes are its dictionary elements, in order. Anything else is a failure
// with a message for the user: the reply's "respDesc" when it has one.
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"
#include "practice/records/YVXingCeCategory.h"

class YVCategoryReply {
public:
    using Nodes = fnd::Result<std::vector<YVXingCeCategoryPtr>, std::string>;
    static Nodes nodesOf(const fnd::Value& reply);
};
