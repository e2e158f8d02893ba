// The review centre's wrong-question book as data: the tree built from a
// "category/listByWrong" list (wrong-question counts summed upwards, empty
// categories dropped), which sections and rows are unfolded (a set of ids,
// kept across reloads for the life of the tab), and what a "查看" opens.
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "questions/records/YVXingCeCategory.h"
#include "questions/trees/YVCategoryFolds.h"

class YVWrongBook {
public:
    static constexpr const char* kNothingToReview = "亲,此分类没错题了,看看其他错题吧";

    // What "查看" on a category opens: the practice screen over the wrong
    // questions of `categoryIds`, or, for an empty second- or third-level
    // category, the message instead.
    struct Review {
        bool nothingToReview = false;
        fnd::Array categoryIds;
        long questionCount = 0;
        std::string categoryId;  // the tapped id in decimal
        std::string categoryName;
    };

    // A fresh tree from the reply's flat list; the folds stay.
    void takeNodes(const std::vector<YVXingCeCategoryPtr>& flat);
    // A section header tap flips it and folds all its rows.
    void sectionClick(long long categoryId);
    // A row tap flips it (a row without children shows nothing more).
    void rowClick(long long categoryId) { folds.flip(categoryId); }
    Review reviewOf(const YVXingCeCategory& tapped) const;
    bool isEmpty() const { return tree.empty(); }

    std::vector<YVXingCeCategoryPtr> tree;
    YVCategoryFolds folds;
};
