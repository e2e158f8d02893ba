/*
 * Both `nodesOf` overloads end in the `ServerAnswer` one, which turns a failed answer into a
 * message for the user and a good one into nodes through `nodesOfList`.
 */
#include "questions/trees/YVCategoryReply.h"

#include "core/ReplyLists.h"
#include "core/ServerRequest.h"

namespace {

constexpr const char* kUnreadable = "数据异常,请稍后再试";

std::vector<YVXingCeCategoryPtr> nodesOfList(const fnd::Value& list) {
    std::vector<YVXingCeCategoryPtr> nodes;
    if (!list.isArray()) return nodes;
    // The list is cut to the cap before it is read; elements that are not dictionaries are
    // dropped, and a "data" that is not a list gives no nodes rather than a failure.
    for (const auto& element : ReplyLists::capped(list.array(), ReplyLists::kTreeNodes, "category tree")) {
        if (element.isDictionary()) nodes.push_back(YVXingCeCategory::withDict(element));
    }
    return nodes;
}

}  // namespace

YVCategoryReply::Nodes YVCategoryReply::nodesOf(const fnd::Value& reply) {
    return nodesOf(ServerRequest::answerOf(reply, ServerRequest::Road::OldStyle, ServerRequest::Data::Array));
}

YVCategoryReply::Nodes YVCategoryReply::nodesOf(const ServerAnswer& answer) {
    if (!answer) {
        const ServerError& error = answer.error();
        // Only a refusal may carry the server's own text; every other kind of error shows the
        // general message.
        return fnd::failure(error.refused() ? error.textOr(kUnreadable) : std::string(kUnreadable));
    }
    return nodesOfList(answer->data());
}

std::vector<YVXingCeCategoryPtr> YVCategoryReply::nodesWhateverTheCode(const ServerAnswer& answer) {
    // The code check is skipped: any reply that came back is read for its "data" list.
    if (!hasReply(answer)) return {};
    return nodesOfList(replyOf(answer).safeObjectForKey("data"));
}
