// Reading a tree reply ("category/practice", "category/testing"): success
// only for an accepted answer whose "data" is a list; the nodes are its
// dictionary elements, in order, at most ReplyLists::kTreeNodes of them. A refusal is a failure with the reply's
// "respDesc" (when it has one) as the message for the user; anything else
// is a failure with a general message.
#pragma once

#include <string>
#include <vector>

#include "core/ServerAnswer.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"
#include "questions/records/YVXingCeCategory.h"

class YVCategoryReply {
public:
    using Nodes = fnd::Result<std::vector<YVXingCeCategoryPtr>, std::string>;
    static Nodes nodesOf(const ServerAnswer& answer);
    // A reply as it came back by the older road.
    static Nodes nodesOf(const fnd::Value& reply);
    // Any reply the server gave, whatever its code: the nodes of its "data"
    // list, none when it has no list.
    static std::vector<YVXingCeCategoryPtr> nodesWhateverTheCode(const ServerAnswer& answer);
};
