/*
 * Turns the server's flat category list into the trees that are shown, and resolves which
 * categories a run covers. `ChildIndex` groups the nodes by parent id once. `build` then takes the
 * nodes whose parent is the top-level id, copies each one without its children and attaches copied
 * children, recomputing the figures by kind: practice sums answered and right counts upward, test
 * sums question counts, and the wrong book drops empty branches. Because the nodes are copied, the
 * flat list's records keep their own figures. `runFor` searches the built tree level by level for
 * an id.
 */
#include "questions/trees/YVCategoryTree.h"

#include <unordered_map>

#include "platform/foundation/Format.h"

namespace {

// The pid that top-level categories carry.
constexpr long long kTopLevelParent = 1;

// The nodes of the flat list by their parent's id, each list in reply
// order: made once, so finding a node's children is one lookup and the
// tree is built in time linear in the nodes (a scan per node made 100 000
// nodes take minutes).
class ChildIndex {
public:
    explicit ChildIndex(const std::vector<YVXingCeCategoryPtr>& flat) {
        byParent_.reserve(flat.size());
        // Each node is filed under its pid in reply order; a parent id with no nodes under it has
        // no entry.
        for (const auto& node : flat) byParent_[node->pid.integerValue()].push_back(node);
    }
    std::vector<YVXingCeCategoryPtr> childrenOf(const fnd::Value& id) const {
        auto found = byParent_.find(id.integerValue());
        // The list is returned by value, so callers may erase from it without touching the index.
        return found == byParent_.end() ? std::vector<YVXingCeCategoryPtr>{} : found->second;
    }

private:
    std::unordered_map<long long, std::vector<YVXingCeCategoryPtr>> byParent_;
};

// Sums one field chosen by pointer to member, so one helper serves every count.
long long sum(const std::vector<YVXingCeCategoryPtr>& nodes, fnd::Value YVXingCeCategory::*field) {
    long long total = 0;
    for (const auto& node : nodes) total += (node.get()->*field).integerValue();
    return total;
}

// A sum is stored back as a text value; for example, 12 becomes "12".
fnd::Value countText(long long count) { return fnd::format("%lld", count); }

// The second-level copy K' of `child` with its children and figures.
YVXingCeCategoryPtr secondLevel(const ChildIndex& index, const YVXingCeCategoryPtr& child, YVCategoryTree::Kind kind) {
    auto copy = child->copyWithoutChildren();
    auto grandchildren = index.childrenOf(child->id1);
    if (kind == YVCategoryTree::Kind::Practice) {
        long long done = sum(grandchildren, &YVXingCeCategory::userDoCount);
        long long right = sum(grandchildren, &YVXingCeCategory::userDoRightCount);
        // The child's own counts are used only when its grandchildren sum to zero. Example:
        // grandchildren with 4 and 6 answered give 10, whatever the child held.
        copy->userDoCount = countText(done != 0 ? done : child->userDoCount.integerValue());
        copy->userDoRightCount = countText(right != 0 ? right : child->userDoRightCount.integerValue());
    } else if (kind == YVCategoryTree::Kind::Test) {
        // Grandchildren with no questions are dropped before they are attached, and the child's
        // own count is added to theirs. Example: own 5 plus kept 3 and 2 gives 10.
        std::erase_if(grandchildren, [](const auto& g) { return g->questionCount.integerValue() == 0; });
        copy->questionCount =
            countText(child->questionCount.integerValue() + sum(grandchildren, &YVXingCeCategory::questionCount));
    }
    copy->setChildArray(std::move(grandchildren));
    return copy;
}

// The wrong book's second level under `top`, with its running total.
std::vector<YVXingCeCategoryPtr> wrongBookChildren(const ChildIndex& index, const YVXingCeCategory& top,
                                                   long long& total) {
    std::vector<YVXingCeCategoryPtr> kept;
    for (const auto& child : index.childrenOf(top.id1)) {
        auto grandchildren = index.childrenOf(child->id1);
        std::erase_if(grandchildren, [](const auto& g) { return g->questionCount.integerValue() == 0; });
        const long long below = sum(grandchildren, &YVXingCeCategory::questionCount);
        auto copy = child->copyWithoutChildren();
        // A child with questions below keeps only its non-empty grandchildren and their sum. A
        // child with none below stays, with its own count, only when it has a count at all.
        if (below != 0) {
            copy->questionCount = countText(below);
            copy->setChildArray(std::move(grandchildren));
        } else if (child->questionCount.isNil() || child->questionCount.isNull()) {
            continue;
        }
        // Example: kept children with 3 and 0 questions give the top-level category a total of 3.
        total += copy->questionCount.integerValue();
        kept.push_back(std::move(copy));
    }
    return kept;
}

std::vector<YVXingCeCategoryPtr> buildWrongBook(const ChildIndex& index) {
    std::vector<YVXingCeCategoryPtr> tree;
    for (const auto& top : index.childrenOf(fnd::Value(kTopLevelParent))) {
        long long total = 0;
        auto children = wrongBookChildren(index, *top, total);
        // A top-level category whose kept children total zero is left out of the wrong book
        // entirely.
        if (total == 0) continue;
        auto finalTop = top->copyWithoutChildren();
        finalTop->questionCount = countText(total);
        finalTop->setChildArray(std::move(children));
        tree.push_back(std::move(finalTop));
    }
    return tree;
}

void addLeavesBelow(const YVXingCeCategoryPtr& node, fnd::Array& ids) {
    // A node without children counts as its own leaf; otherwise only its direct children are
    // added, one level down.
    if (!node->hasChildren()) {
        ids.push_back(node->id1);
        return;
    }
    for (const auto& child : node->childArray) ids.push_back(child->id1);
}

void takeName(YVCategoryTree::Run& run, const YVXingCeCategoryPtr& node) {
    run.found = true;
    run.categoryName = node->name.isNil() ? std::string() : node->name.stringValue();
    run.questionCount = static_cast<long>(node->questionCount.integerValue());
}

}  // namespace

std::vector<YVXingCeCategoryPtr> YVCategoryTree::build(const std::vector<YVXingCeCategoryPtr>& flat, Kind kind) {
    const ChildIndex index(flat);
    if (kind == Kind::WrongBook) return buildWrongBook(index);
    // For any kind other than practice and test, the copies keep the server's figures.
    std::vector<YVXingCeCategoryPtr> tree;
    for (const auto& top : index.childrenOf(fnd::Value(kTopLevelParent))) {
        auto finalTop = top->copyWithoutChildren();
        auto children = index.childrenOf(top->id1);
        std::vector<YVXingCeCategoryPtr> second;
        for (const auto& child : children) second.push_back(secondLevel(index, child, kind));
        if (kind == Kind::Practice) {
            finalTop->userDoCount = countText(sum(second, &YVXingCeCategory::userDoCount));
            finalTop->userDoRightCount = countText(sum(second, &YVXingCeCategory::userDoRightCount));
        } else if (kind == Kind::Test && !second.empty()) {
            finalTop->questionCount = countText(sum(second, &YVXingCeCategory::questionCount));
        }
        finalTop->setChildArray(std::move(second));
        tree.push_back(std::move(finalTop));
    }
    return tree;
}

YVCategoryTree::Run YVCategoryTree::runFor(const std::vector<YVXingCeCategoryPtr>& tree, long long categoryId) {
    Run run;
    for (const auto& top : tree) {
        // A top-level match returns at once, with the leaves of every child.
        if (top->id1.integerValue() != categoryId) continue;
        takeName(run, top);
        for (const auto& child : top->childArray) addLeavesBelow(child, run.categoryIds);
        return run;
    }
    // When the same id sits under several top-level categories, each match adds its leaves, and
    // the name and count of the last match are the ones kept.
    for (const auto& top : tree) {
        for (const auto& child : top->childArray) {
            if (child->id1.integerValue() != categoryId) continue;
            takeName(run, child);
            addLeavesBelow(child, run.categoryIds);
            break;  // the search goes on with the next top-level category
        }
    }
    if (run.found) return run;
    // Third-level leaves are searched only when no second-level node matched; every matching leaf
    // adds its own id.
    for (const auto& top : tree) {
        for (const auto& child : top->childArray) {
            for (const auto& leaf : child->childArray) {
                if (leaf->id1.integerValue() != categoryId) continue;
                takeName(run, leaf);
                run.categoryIds.push_back(leaf->id1);
            }
        }
    }
    return run;
}
