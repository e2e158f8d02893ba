// The three-level category tree of the practice and test trees, built from
// the flat node list a reply gives, and the leaves a tapped category hands on
// to its run.
//
// Building: the top level is every node whose parent is 1, in list order;
// each top-level node gets as children the nodes whose parent is its id, and
// each of those the nodes whose parent is theirs (ids compared by integer
// value). Every node of the tree is a copy; deeper levels are not shown.
// Figures:
//   practice — a second-level node's answered and right counts are the sums
//     over its children, each falling back to its own when the sum is 0; a
//     top-level node's are the sums over its children ("0" without children);
//   test — third-level nodes without questions are dropped; a second-level
//     node's question count is its own plus its kept children's; a top-level
//     node's is the sum over its children (its own without children);
//   lessons — every node keeps the reply's figures;
//   wrong book — counts are wrong questions: third-level nodes with none are
//     dropped; a second-level node with third-level ones left counts their
//     sum, one without keeps its own count (0 included) and one without
//     either is dropped; a top-level node counts the sum over its children
//     and is dropped when that sum is 0 (or it has no children), so only
//     categories with something to review are shown.
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "questions/records/YVXingCeCategory.h"

class YVCategoryTree {
public:
    enum class Kind { Practice, Test, Lessons, WrongBook };

    // What a run over a tapped category covers.
    struct Run {
        bool found = false;
        fnd::Array categoryIds;  // the leaf ids, as the reply gave them
        std::string categoryName;
        long questionCount = 0;  // the last matched node's question count
    };

    static std::vector<YVXingCeCategoryPtr> build(const std::vector<YVXingCeCategoryPtr>& flat, Kind kind);

    // The run of the category whose id has the integer value `categoryId`:
    // a top-level category hands on each child, or the child's children when
    // it has some; a second-level one itself or its children; a third-level
    // one itself.
    static Run runFor(const std::vector<YVXingCeCategoryPtr>& tree, long long categoryId);
};
