/*
 * Keeps the wrong-question tree, rebuilt from each reply, together with the fold state, which
 * takeNodes leaves alone, and turns a tapped category into what its review opens.
 */
#include "records/YVWrongBook.h"

#include <algorithm>

#include "platform/foundation/Format.h"
#include "questions/trees/YVCategoryTree.h"

void YVWrongBook::takeNodes(const std::vector<YVXingCeCategoryPtr>& flat) {
    tree = YVCategoryTree::build(flat, YVCategoryTree::Kind::WrongBook);
}

// Only top-level ids match, so a row id passed here flips nothing.
void YVWrongBook::sectionClick(long long categoryId) {
    for (const auto& top : tree) {
        if (top->id1.integerValue() == categoryId) folds.flipSection(*top);
    }
}

YVWrongBook::Review YVWrongBook::reviewOf(const YVXingCeCategory& tapped) const {
    const long long id = tapped.id1.integerValue();
    const auto run = YVCategoryTree::runFor(tree, id);
    Review review;
    review.categoryIds = run.categoryIds;
    review.categoryName = run.categoryName;
    review.questionCount = static_cast<long>(tapped.questionCount.integerValue());
    // The id is written back as decimal text, so 42 gives "42".
    review.categoryId = fnd::format("%lld", id);
    // A whole section always opens; a category below it only with something in it.
    const bool section =
        std::any_of(tree.begin(), tree.end(), [id](const auto& top) { return top->id1.integerValue() == id; });
    review.nothingToReview = !section && review.questionCount == 0;
    return review;
}
