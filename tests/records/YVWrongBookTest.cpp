// The wrong-question book's folds and what its "查看" buttons open, over the
// tree a "category/listByWrong" list builds.
#include "records/YVWrongBook.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "questions/trees/YVCategoryTreeTable.h"

namespace {

// Parses the JSON array into nodes in list order; takeNodes is what links them into a tree by pid.
std::vector<YVXingCeCategoryPtr> flat(const char* json) {
    std::vector<YVXingCeCategoryPtr> nodes;
    const fnd::Value list = fnd::json::parse(json);
    for (const auto& element : list.array()) nodes.push_back(YVXingCeCategory::withDict(element));
    return nodes;
}

// 10 with the branch 101 (1011: 2, 1012: 0) and the leaf 103 (0);
// 50 with the branch 502 (5022: 1).
const char* kList = R"([
  {"id":10,"pid":1,"name":"言语理解与表达","questionCount":"2"},
  {"id":101,"pid":10,"name":"逻辑填空","questionCount":"2"},
  {"id":1011,"pid":101,"name":"实词辨析","questionCount":"2"},
  {"id":1012,"pid":101,"name":"成语辨析","questionCount":"0"},
  {"id":103,"pid":10,"name":"语句表达","questionCount":"0"},
  {"id":50,"pid":1,"name":"常识判断","questionCount":"1"},
  {"id":502,"pid":50,"name":"法律常识","questionCount":"1"},
  {"id":5022,"pid":502,"name":"民法典","questionCount":"1"}
])";

// Walks child indexes down from book.tree; {1, 0, 0}, for example, leads to 50, then 502, then
// 5022. The path must be non-empty and every index in range, or this dereferences a null or
// out-of-range node.
const YVXingCeCategory& node(const YVWrongBook& book, std::initializer_list<std::size_t> path) {
    const std::vector<YVXingCeCategoryPtr>* level = &book.tree;
    const YVXingCeCategory* found = nullptr;
    for (auto index : path) {
        found = (*level)[index].get();
        level = &found->childArray;
    }
    return *found;
}

// Converts ids to integers, so they can be compared with the expected lists.
std::vector<long long> ids(const fnd::Array& values) {
    std::vector<long long> out;
    for (const auto& value : values) out.push_back(value.integerValue());
    return out;
}

TEST(YVWrongBookTest, ReviewOpensTheLeavesBelowTheTappedCategory) {
    YVWrongBook book;
    book.takeNodes(flat(kList));
    struct Case {
        std::initializer_list<std::size_t> path;
        std::vector<long long> categoryIds;
        const char* name;
        long count;
        const char* categoryId;
        // Section 10 reviews 1011 and 103. The third-level 1012 at 0 is left out, while the
        // second-level leaf 103 at 0 is kept; tapping 103 by itself reports nothing to review.
        bool nothingToReview;
    } cases[] = {
        {{0}, {1011, 103}, "言语理解与表达", 2, "10", false},  // a section never says it is empty
        {{0, 0}, {1011}, "逻辑填空", 2, "101", false},         // a branch: its third level
        {{0, 0, 0}, {1011}, "实词辨析", 2, "1011", false},     // a third-level category: itself
        {{0, 1}, {103}, "语句表达", 0, "103", true},           // a leaf left at 0
        {{1, 0, 0}, {5022}, "民法典", 1, "5022", false},       // any id, past 999 too
    };
    for (const auto& c : cases) {
        const auto review = book.reviewOf(node(book, c.path));
        EXPECT_EQ(ids(review.categoryIds), c.categoryIds) << c.categoryId;
        EXPECT_EQ(review.categoryName, c.name);
        EXPECT_EQ(review.questionCount, c.count) << c.categoryId;
        EXPECT_EQ(review.categoryId, c.categoryId);
        EXPECT_EQ(review.nothingToReview, c.nothingToReview) << c.categoryId;
    }
}

TEST(YVWrongBookTest, FoldsAreKeptByIdAcrossReloadsAndASectionFoldsItsRows) {
    YVWrongBook book;
    book.takeNodes(flat(kList));
    // Folds are keyed by category id, so opening 101 opens only that row and leaves its children
    // 1011 and 1012 closed.
    book.sectionClick(10);
    book.rowClick(101);
    book.sectionClick(50);
    book.rowClick(502);
    // Category ids past any fixed table open like the others, and alone.
    for (long long id : {10, 101, 50, 502}) EXPECT_TRUE(book.folds.isOpen(id)) << id;
    EXPECT_FALSE(book.folds.isOpen(1011));
    EXPECT_FALSE(book.folds.isOpen(5022));

    // Reloading the same list leaves the fold state untouched.
    book.takeNodes(flat(kList));
    EXPECT_TRUE(book.folds.isOpen(101)) << "a reload keeps what was open";

    // The first click closes section 10 and the second reopens it. Row 101 stays closed because
    // closing a section closes its rows; 502, under section 50, is unaffected.
    book.sectionClick(10);
    book.sectionClick(10);
    EXPECT_TRUE(book.folds.isOpen(10));
    EXPECT_FALSE(book.folds.isOpen(101)) << "closing a section closed its rows";
    EXPECT_TRUE(book.folds.isOpen(502)) << "another section's rows stay";
}

TEST(YVWrongBookTest, AnOpenRowIsTallEnoughForItsThirdLevel) {
    YVWrongBook book;
    book.takeNodes(flat(R"([{"id":20,"pid":1,"name":"数量关系"},{"id":201,"pid":20,"name":"数学运算"},
        {"id":2011,"pid":201,"questionCount":3},{"id":2012,"pid":201,"questionCount":1},
        {"id":2013,"pid":201,"questionCount":2}])"));
    // The table was built before the clicks and still reflects them, so it reads the book's tree
    // and folds as they change.
    const YVCategoryTreeTable table(book.tree, book.folds, {.tileHeight = 56}, {});
    book.sectionClick(20);
    // A closed row is a single tile: 56.
    EXPECT_EQ(table.heightForRow(ui::IndexPath(0, 0)), 56);
    book.rowClick(201);
    // 224 = 56 × 4: the row's own tile plus one tile for each of 2011, 2012 and 2013.
    EXPECT_EQ(table.heightForRow(ui::IndexPath(0, 0)), 224) << "the row and its three categories";
}

}  // namespace
