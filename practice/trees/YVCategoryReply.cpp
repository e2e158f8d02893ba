/*
 * Turns a category tree reply into nodes: a raw reply is first read as an old-style answer
 * carrying an array, then each dictionary element of that array, passed through the tree-node cap,
 * becomes a node in reply order.
 */
#include "practice/trees/YVCategoryReply.h"

#include "core/ReplyLists.h"
#include "core/ServerRequest.h"

namespace {

constexpr const char* kUnreadable = "数据异常,请稍后再试";

}  // namespace

YVCategoryReply::Nodes YVCategoryReply::nodesOf(const fnd::Value& reply) {
    return nodesOf(ServerRequest::answerOf(reply, ServerRequest::Road::OldStyle, ServerRequest::Data::Array));
}

YVCategoryReply::Nodes YVCategoryReply::nodesOf(const ServerAnswer& answer) {
    if (!answer) {
        const ServerError& error = answer.error();
        // A refused answer shows the server's own text (or the fixed message when it has none);
        // any other failure shows the fixed message.
        return fnd::failure(error.refused() ? error.textOr(kUnreadable) : std::string(kUnreadable));
    }
    std::vector<YVXingCeCategoryPtr> nodes;
    for (const auto& element : ReplyLists::capped(answer->data().array(), ReplyLists::kTreeNodes, "category tree")) {
        // Elements that are not dictionaries are dropped, so the node list can be shorter than the
        // reply's array.
        if (element.isDictionary()) nodes.push_back(YVXingCeCategory::withDict(element));
    }
    return nodes;
}
