// Which categories of a tree are unfolded, by id: a set of the unfolded ids,
// so any id (negative, or far beyond the ids the tree shows today) folds and
// unfolds without touching another's flag. Everything starts folded.
#pragma once

#include <set>

#include "questions/records/YVXingCeCategory.h"

class YVCategoryFolds {
public:
    bool isOpen(long long categoryId) const { return open_.contains(categoryId); }
    void flip(long long categoryId);
    // A top-level header tap: flips the node and folds all its children, so a
    // section opened again shows its rows folded.
    void flipSection(const YVXingCeCategory& topLevel);

private:
    std::set<long long> open_;
};
