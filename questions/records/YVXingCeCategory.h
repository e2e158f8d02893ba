// One node of the question-category tree, as the practice and test trees,
// the exam-point lessons and the review centre hold it. Every field keeps the
// reply's value (text or number), read by its integer value; the reply key
// "id" lands in `id1`. `childArray` is never read from a reply: the screen
// that builds a tree fills it.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class YVXingCeCategory;
using YVXingCeCategoryPtr = std::shared_ptr<YVXingCeCategory>;

class YVXingCeCategory : public fnd::Object {
public:
    static YVXingCeCategoryPtr withDict(const fnd::Value& dictionary);
    // Reads "doUsersCount", "id", "name", "pid", "questionCount", "rank",
    // "userDoCount", "userDoRightCount"; leaves the children alone.
    void initWithDict(const fnd::Value& dictionary);
    // The fields that are present, children never: reading it back gives a
    // copy of the node without children.
    fnd::Value dicWithYVXingCeCategory() const;
    // That copy.
    YVXingCeCategoryPtr copyWithoutChildren() const;

    void setChildArray(std::vector<YVXingCeCategoryPtr> children) { childArray = std::move(children); }
    bool hasChildren() const { return !childArray.empty(); }

    fnd::Value doUsersCount;
    fnd::Value id1;
    fnd::Value name;
    fnd::Value pid;
    fnd::Value questionCount;
    fnd::Value rank;
    fnd::Value userDoCount;
    fnd::Value userDoRightCount;
    std::vector<YVXingCeCategoryPtr> childArray;
};
