/*
 * A set holds the unfolded ids: erasing an absent id fails, so flip inserts it instead.
 */
#include "questions/trees/YVCategoryFolds.h"

void YVCategoryFolds::flip(long long categoryId) {
    if (!open_.erase(categoryId)) open_.insert(categoryId);
}

void YVCategoryFolds::flipSection(const YVXingCeCategory& topLevel) {
    flip(topLevel.id1.integerValue());
    for (const auto& child : topLevel.childArray) open_.erase(child->id1.integerValue());
}
