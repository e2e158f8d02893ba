#include "practice/trees/YVCategoryReply.h"

namespace {

constexpr const char* kUnreadable = "数据异常,请稍后再试";

bool isSuccessCode(const fnd::Value& code) {
    if (code.isInteger()) return code.integerValue() == 0;
    if (!code.isText() || code.text().empty()) return false;
    return code.text().find_first_not_of('0') == std::string::npos;
}

}  // namespace

YVCategoryReply::Nodes YVCategoryReply::nodesOf(const fnd::Value& reply) {
    if (!isSuccessCode(reply.safeObjectForKey("respCode"))) {
        fnd::Value desc = reply.safeObjectForKey("respDesc");
        return fnd::failure(desc.isText() && !desc.text().empty() ? desc.text() : std::string(kUnreadable));
    }
    fnd::Value data = reply.safeObjectForKey("data");
    if (!data.isArray()) return fnd::failure(std::string(kUnreadable));
    std::vector<YVXingCeCategoryPtr> nodes;
    for (const auto& element : data.array()) {
        if (element.isDictionary()) nodes.push_back(YVXingCeCategory::withDict(element));
    }
    return nodes;
}
